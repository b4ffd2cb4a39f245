/*
 * Supplies one constant chart for painting tests, with shapes, labels, memos and angled text
 * placed at known positions. The element table is fixed at compile time, and paintingFixture()
 * wraps it in a design that all callers share. The expected drawing follows from these numbers, so
 * changing one affects the tests that measure it.
 */
#include "fixturechart.h"

namespace report::testing {

namespace {
using enum ElementKind;
using enum NamedColour;

// Fields left out take the defaults of ElementDesign. The overlaps are deliberate: label 3 covers
// x 20 to 70 and y 30 to 47, label 4 covers x 40 to 60 and y 36 to 53, so they share x 40 to 60
// and y 36 to 47.
constexpr ElementDesign elements[] = {
    {.number = 1,
     .kind = Shape,
     .left = 10,
     .top = 10,
     .width = 100,
     .height = 60,
     .brush = Cream,
     .penWidth = 6},
    {.number = 2,
     .kind = Shape,
     .left = 130,
     .top = 10,
     .width = 100,
     .height = 60,
     .brush = White,
     .penStyle = LineStyle::DashDotDot},
    {.number = 3,
     .kind = Label,
     .left = 20,
     .top = 30,
     .width = 50,
     .height = 17,
     .textColour = Red,
     .background = White,
     .text = "MMMMMMMM"},
    {.number = 4,
     .kind = Label,
     .left = 40,
     .top = 36,
     .width = 20,
     .height = 17,
     .textColour = Black,
     .background = Lime,
     .text = "ww"},
    {.number = 5,
     .kind = Memo,
     .left = 300,
     .top = 10,
     .width = 200,
     .height = 213,
     .fontFamily = "Arial Unicode MS",
     .fontSize = 9,
     .text = "uno\ndos\ntres\ncuatro\ncinco\nseis\nsiete\nocho\nnueve\ndiez\nonce\ndoce\ntrece\n"
             "Ejercitar y Ejercicio.\n\n\n"},
    {.number = 6,
     .kind = AngledLabel,
     .left = 260,
     .top = 100,
     .width = 15,
     .height = 67,
     .text = "BienCriado.",
     .angle = 90},
    {.number = 7,
     .kind = Memo,
     .left = 10,
     .top = 300,
     .width = 40,
     .height = 30,
     .text = "  lead\ntrail  "},
    {.number = 8,
     .kind = Shape,
     .left = 10,
     .top = 400,
     .width = 105,
     .height = 68,
     .shape = ShapeKind::Circle},
    {.number = 9,
     .kind = Memo,
     .left = 600,
     .top = 10,
     .width = 79,
     .height = 375,
     .fontFamily = "Arial Unicode MS",
     .fontSize = 9,
     .text = "Alguien.\nHerencia.\nPromesa.\nMerecimiento.\nSilueta.\nFinanzas.\nLealtad.\n"
             "Multiplicar.\nTemprano.\nInteres.\nUtilidad.\nRenta.\nTransparente.\nBlanco.\n"
             "Negro.\nAdelante.\nPrimero.\nPrecioso.\nInvisible.\nSanar.\nRemunerar.\n"
             "Triunfar.\nNacer."},
};
} // namespace

const ChartDesign &paintingFixture()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const ChartDesign design{.reportTitle = "Prueba de dibujo", .elements = elements};
    return design;
}

} // namespace report::testing
