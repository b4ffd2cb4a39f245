/*
 * Supplies the first chart as constant data: a table of placed labels, memos, angled labels and
 * rectangles, joined with a report title into one design that the closing function hands out. No
 * drawing or measuring happens here. Table order matters, because a filled rectangle drawn after a
 * text would cover it. Number 10, for example, fills from 680,1020 to 1249,1897 in Cream, and memo
 * 11 at 1121,1026 lies inside it, so 10 has to come first. Text backgrounds are set per element,
 * so recolouring a rectangle leaves the texts on it unchanged: memo 24 repeats the MediumGrey of
 * rectangle 19.
 */
#include "firstchart.h"

namespace gorvenne {
namespace {

using namespace report;

using enum ElementKind;
using enum NamedColour;
using enum ShapeKind;
using enum LineStyle;

// Every element of the band in drawing order; the number is the element's
// identity. Memo lines keep their leading and trailing spaces and empty lines.
// clang-format off
constexpr ElementDesign elements[] = {
    {.number = 1, .kind = Label, .left = 616, .top = 32, .width = 95, .height = 34,
     .fontFamily = "Arial Unicode MS", .fontSize = 18, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "[Paraiso]"},
    {.number = 2, .kind = Label, .left = 552, .top = 64, .width = 220, .height = 34,
     .fontFamily = "Arial Unicode MS", .fontSize = 15, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "(Santos, Santones, Etc.)"},
    {.number = 3, .kind = Label, .left = 523, .top = 90, .width = 278, .height = 34,
     .fontFamily = "Arial Unicode MS", .fontSize = 15, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "Ciencia Talismanica Pentacular"},
    {.number = 4, .kind = Label, .left = 592, .top = 113, .width = 145, .height = 34,
     .fontFamily = "Arial Unicode MS", .fontSize = 15, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "+Buen Camino+"},
    {.number = 5, .kind = Label, .left = 612, .top = 140, .width = 93, .height = 28,
     .fontFamily = "Arial Unicode MS", .fontSize = 15, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "La Verdad"},
    {.number = 6, .kind = Shape, .left = 640, .top = 216, .width = 41, .height = 1681, .shape = Rectangle, .brush = White, .penWidth = 1, .penStyle = Solid},
    {.number = 7, .kind = Label, .left = 473, .top = 3, .width = 370, .height = 33,
     .fontFamily = "Forte", .fontSize = 20, .fontStyle = Bold | Underline, .textColour = Red, .background = White,
     .text = "Existencialidad del Gorvenne."},
    {.number = 8, .kind = Shape, .left = 78, .top = 216, .width = 563, .height = 769, .shape = Rectangle, .brush = Cream, .penWidth = 1, .penStyle = Solid},
    {.number = 9, .kind = Shape, .left = 77, .top = 984, .width = 1172, .height = 36, .shape = Rectangle, .brush = White, .penWidth = 1, .penStyle = Solid},
    {.number = 10, .kind = Shape, .left = 680, .top = 1020, .width = 569, .height = 877, .shape = Rectangle, .brush = Cream, .penWidth = 1, .penStyle = Solid},
    {.number = 11, .kind = Memo, .left = 1121, .top = 1026, .width = 116, .height = 119,
     .fontFamily = "Arial", .fontSize = 19, .fontStyle = Italic, .textColour = WindowText, .background = Cream,
     .text = "    Bondad\n"
             "      de la\n"
             "    Mente:\n"
             "        (+)"},
    {.number = 12, .kind = AngledLabel, .left = 693, .top = 1025, .width = 15, .height = 59,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Sabiduría.", .angle = 90},
    {.number = 13, .kind = AngledLabel, .left = 706, .top = 1025, .width = 15, .height = 87,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Entendimiento.", .angle = 90},
    {.number = 14, .kind = AngledLabel, .left = 721, .top = 1026, .width = 15, .height = 51,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Consejo.", .angle = 90},
    {.number = 15, .kind = AngledLabel, .left = 736, .top = 1026, .width = 15, .height = 58,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Fortaleza.", .angle = 90},
    {.number = 16, .kind = AngledLabel, .left = 752, .top = 1027, .width = 15, .height = 47,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Ciencia.", .angle = 90},
    {.number = 17, .kind = AngledLabel, .left = 768, .top = 1028, .width = 15, .height = 44,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Piedad.", .angle = 90},
    {.number = 18, .kind = AngledLabel, .left = 785, .top = 1028, .width = 15, .height = 89,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Temor de Dios.", .angle = 90},
    {.number = 19, .kind = Shape, .left = 78, .top = 1019, .width = 563, .height = 878, .shape = Rectangle, .brush = MediumGrey, .penWidth = 1, .penStyle = Solid},
    {.number = 20, .kind = Label, .left = 1259, .top = 882, .width = 63, .height = 34,
     .fontFamily = "Arial Unicode MS", .fontSize = 15, .fontStyle = Bold, .textColour = WindowText, .background = White,
     .text = "Dones"},
    {.number = 21, .kind = Label, .left = 1283, .top = 906, .width = 12, .height = 34,
     .fontFamily = "Arial Unicode MS", .fontSize = 15, .fontStyle = Bold, .textColour = WindowText, .background = White,
     .text = "y"},
    {.number = 22, .kind = Label, .left = 1251, .top = 938, .width = 89, .height = 34,
     .fontFamily = "Arial Unicode MS", .fontSize = 15, .fontStyle = Bold, .textColour = WindowText, .background = White,
     .text = "Virtudes."},
    {.number = 23, .kind = Label, .left = 3, .top = 982, .width = 66, .height = 23,
     .fontFamily = "Arial Unicode MS", .fontSize = 11, .fontStyle = Bold, .textColour = WindowText, .background = White,
     .text = "Pecados"},
    {.number = 24, .kind = Memo, .left = 89, .top = 1026, .width = 112, .height = 31,
     .fontFamily = "Arial", .fontSize = 19, .fontStyle = Italic, .textColour = WindowText, .background = MediumGrey,
     .text = "Equivoco."},
    {.number = 25, .kind = Memo, .left = 83, .top = 235, .width = 107, .height = 126,
     .fontFamily = "Arial", .fontSize = 19, .fontStyle = Italic, .textColour = WindowText, .background = Cream,
     .text = "  Bondad\n"
             "      del\n"
             "  Espiritu:\n"
             "      (+)"},
    {.number = 26, .kind = Shape, .left = 680, .top = 216, .width = 569, .height = 769, .shape = Rectangle, .brush = White, .penWidth = 1, .penStyle = Solid},
    {.number = 27, .kind = Label, .left = 515, .top = 258, .width = 116, .height = 17,
     .fontFamily = "Arial Unicode MS", .fontSize = 9, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Muerte de Salvacion."},
    {.number = 28, .kind = Memo, .left = 1139, .top = 221, .width = 102, .height = 124,
     .fontFamily = "Arial", .fontSize = 19, .fontStyle = Italic, .textColour = WindowText, .background = White,
     .text = "  Bondad\n"
             "     del\n"
             "   Fisico:\n"
             "      (+)"},
    {.number = 29, .kind = Memo, .left = 500, .top = 848, .width = 129, .height = 49,
     .fontFamily = "Arial Unicode MS", .fontSize = 9, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "                           Ilustres.\n"
             "                    Dignatarios.\n"
             "                  Horatorianos.\n"
             "\n"
             "   "},
    {.number = 30, .kind = Memo, .left = 1161, .top = 946, .width = 81, .height = 31,
     .fontFamily = "Arial", .fontSize = 19, .fontStyle = Italic, .textColour = WindowText, .background = White,
     .text = "Bueno.\n"
             ""},
    {.number = 31, .kind = AngledLabel, .left = 786, .top = 920, .width = 15, .height = 60,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "Diligencia.", .angle = 90},
    {.number = 32, .kind = AngledLabel, .left = 770, .top = 930, .width = 15, .height = 48,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "Caridad.", .angle = 90},
    {.number = 33, .kind = AngledLabel, .left = 754, .top = 911, .width = 15, .height = 68,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "Templanza.", .angle = 90},
    {.number = 34, .kind = AngledLabel, .left = 737, .top = 918, .width = 15, .height = 61,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "Paciencia.", .angle = 90},
    {.number = 35, .kind = AngledLabel, .left = 723, .top = 925, .width = 15, .height = 55,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "Castidad.", .angle = 90},
    {.number = 36, .kind = AngledLabel, .left = 707, .top = 902, .width = 15, .height = 77,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "Generosidad.", .angle = 90},
    {.number = 37, .kind = AngledLabel, .left = 691, .top = 918, .width = 15, .height = 58,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "Humildad.", .angle = 90},
    {.number = 38, .kind = Memo, .left = 1065, .top = 1840, .width = 142, .height = 41,
     .fontFamily = "Arial", .fontSize = 19, .fontStyle = Italic, .textColour = WindowText, .background = Cream,
     .text = "Malvivientes\n"
             ""},
    {.number = 39, .kind = Memo, .left = 89, .top = 426, .width = 129, .height = 31,
     .fontFamily = "Arial", .fontSize = 19, .fontStyle = Italic, .textColour = WindowText, .background = Cream,
     .text = "Pecadores."},
    {.number = 40, .kind = AngledLabel, .left = 803, .top = 960, .width = 15, .height = 19,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "Fe.", .angle = 90},
    {.number = 41, .kind = AngledLabel, .left = 818, .top = 914, .width = 15, .height = 66,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "Esperanza.", .angle = 90},
    {.number = 42, .kind = AngledLabel, .left = 850, .top = 925, .width = 15, .height = 55,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "Seriedad.", .angle = 90},
    {.number = 43, .kind = Memo, .left = 147, .top = 1499, .width = 488, .height = 221,
     .fontFamily = "Arial Unicode MS", .fontSize = 9, .fontStyle = Plain, .textColour = WindowText, .background = MediumGrey,
     .text = "Superstición,  Canivalismo, Sectas Satanicas, Antagonismo. \n"
             "Blasfemias, sacrilegios, profanaciones de fiestas.\n"
             "Propagandas de ateísmo y persecuciones.\n"
             "Los que abandonan de condena y los falsos profetas.\n"
             "Opresiones de gobiernos, de esclavitud, de delincuencia y todas las injusticias laborales, \n"
             "familiares, sociales.\n"
             "Inmoralidad y corrupción: en el trabajo profesional, política, relaciones, espectáculos,\n"
             "diversiones, modas, lecturas, bebidas, drogas.\n"
             "Pecados de escándalo y de respeto humano, de inmoralidad y de pornografia en el cine,\n"
             "en los periodicos, en la television.\n"
             "Pecados contra la santidad de la familia y contra la vida y el amor fraterno.\n"
             "Sacerdotes indignos, politicos prepotentes, mentirosos y abusos de autoridad."},
    {.number = 44, .kind = AngledLabel, .left = 523, .top = 935, .width = 15, .height = 45,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Pereza.", .angle = 90},
    {.number = 45, .kind = AngledLabel, .left = 540, .top = 934, .width = 15, .height = 47,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Envidia.", .angle = 90},
    {.number = 46, .kind = AngledLabel, .left = 555, .top = 949, .width = 15, .height = 31,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Gula.", .angle = 90},
    {.number = 47, .kind = AngledLabel, .left = 570, .top = 960, .width = 15, .height = 19,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Ira.", .angle = 90},
    {.number = 48, .kind = AngledLabel, .left = 588, .top = 938, .width = 15, .height = 42,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Lujuria.", .angle = 90},
    {.number = 49, .kind = AngledLabel, .left = 603, .top = 928, .width = 15, .height = 51,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Avaricia.", .angle = 90},
    {.number = 50, .kind = AngledLabel, .left = 619, .top = 922, .width = 15, .height = 55,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Soberbia.", .angle = 90},
    {.number = 51, .kind = AngledLabel, .left = 537, .top = 1024, .width = 15, .height = 219,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = MediumGrey,
     .text = "Decisión de morir sin arrepentimiento.", .angle = 90},
    {.number = 52, .kind = AngledLabel, .left = 553, .top = 1024, .width = 15, .height = 151,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = MediumGrey,
     .text = "Obstinación en el pecado.", .angle = 90},
    {.number = 53, .kind = AngledLabel, .left = 568, .top = 1024, .width = 15, .height = 439,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = MediumGrey,
     .text = "Envidia de los bienes espirituales, que nuestrro prójimo ha recibido de Dios.", .angle = 90},
    {.number = 54, .kind = AngledLabel, .left = 584, .top = 1023, .width = 15, .height = 378,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = MediumGrey,
     .text = "Impugnación de la verdad conocida, para pecar con más libertad.", .angle = 90},
    {.number = 55, .kind = AngledLabel, .left = 600, .top = 1023, .width = 15, .height = 244,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = MediumGrey,
     .text = "Desesperación de la misericordia de Dios.", .angle = 90},
    {.number = 56, .kind = AngledLabel, .left = 616, .top = 1023, .width = 15, .height = 243,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = MediumGrey,
     .text = "Presunción de salvarse sin ningún mérito.", .angle = 90},
    {.number = 57, .kind = Label, .left = 305, .top = 994, .width = 147, .height = 17,
     .fontFamily = "Arial Unicode MS", .fontSize = 8, .fontStyle = Bold | Italic, .textColour = WindowText, .background = White,
     .text = "Cruz Unificada Purgante."},
    {.number = 58, .kind = Label, .left = 614, .top = 988, .width = 91, .height = 17,
     .fontFamily = "Arial Unicode MS", .fontSize = 8, .fontStyle = Bold | Italic, .textColour = WindowText, .background = White,
     .text = "Cruz Unificada."},
    {.number = 59, .kind = Label, .left = 867, .top = 994, .width = 143, .height = 17,
     .fontFamily = "Arial Unicode MS", .fontSize = 8, .fontStyle = Bold | Italic, .textColour = WindowText, .background = White,
     .text = "Cruz Unificada Militante."},
    {.number = 60, .kind = AngledLabel, .left = 654, .top = 683, .width = 16, .height = 153,
     .fontFamily = "Arial Unicode MS", .fontSize = 8, .fontStyle = Bold, .textColour = WindowText, .background = White,
     .text = "Cruz Unificada Triunfante.", .angle = 90},
    {.number = 61, .kind = Memo, .left = 83, .top = 1792, .width = 98, .height = 97,
     .fontFamily = "Arial", .fontSize = 19, .fontStyle = Italic, .textColour = WindowText, .background = MediumGrey,
     .text = "  Maldad\n"
             "   Fisica:\n"
             "      (-)"},
    {.number = 62, .kind = Memo, .left = 113, .top = 1098, .width = 97, .height = 151,
     .fontFamily = "Arial", .fontSize = 19, .fontStyle = Italic, .textColour = WindowText, .background = MediumGrey,
     .text = "Maldad \n"
             "   de la\n"
             " Mente \n"
             "Maligna:\n"
             "    (-)"},
    {.number = 63, .kind = Memo, .left = 785, .top = 1738, .width = 106, .height = 151,
     .fontFamily = "Arial", .fontSize = 19, .fontStyle = Italic, .textColour = WindowText, .background = Cream,
     .text = "Maldad \n"
             "   del \n"
             "Espiritu \n"
             "Inmundo.\n"
             "    (-)"},
    {.number = 64, .kind = Label, .left = 606, .top = 2072, .width = 94, .height = 34,
     .fontFamily = "Arial Unicode MS", .fontSize = 18, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "[Infierno]"},
    {.number = 65, .kind = Label, .left = 607, .top = 2042, .width = 94, .height = 34,
     .fontFamily = "Arial Unicode MS", .fontSize = 15, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "(Demonio)"},
    {.number = 66, .kind = Label, .left = 611, .top = 2010, .width = 93, .height = 31,
     .fontFamily = "Arial Unicode MS", .fontSize = 15, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "Maleantes"},
    {.number = 67, .kind = Label, .left = 600, .top = 1977, .width = 121, .height = 34,
     .fontFamily = "Arial Unicode MS", .fontSize = 15, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "-Mal Camino-"},
    {.number = 68, .kind = Label, .left = 603, .top = 1938, .width = 110, .height = 34,
     .fontFamily = "Arial Unicode MS", .fontSize = 15, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "La Falsedad"},
    {.number = 69, .kind = Memo, .left = 688, .top = 730, .width = 332, .height = 119,
     .fontFamily = "Arial Unicode MS", .fontSize = 9, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "Acto de Presencia y Fiestas de Guardar en el Oratorio.\n"
             "Creencias, Talismanes, Piramides, Cadenas, Ramos.\n"
             "Confesar los pecados mortales por lo menos una vez al año.\n"
             "Ayunar y abstenerse de comer carne. Milagros. Incienso, \n"
             "Velas, Oraciones, Denarios, Rosarios, Escapularios.\n"
             "Catesismo y Diario de Santa Velquira. Etc...."},
    {.number = 70, .kind = Label, .left = 688, .top = 227, .width = 402, .height = 17,
     .fontFamily = "Arial Unicode MS", .fontSize = 9, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "Vida Eterna Resurrección, Encarnación, Reencarnación, Revivir, Nirvana,"},
    {.number = 71, .kind = Label, .left = 520, .top = 1867, .width = 113, .height = 17,
     .fontFamily = "Arial Unicode MS", .fontSize = 9, .fontStyle = Plain, .textColour = WindowText, .background = MediumGrey,
     .text = "Muerte de Condena."},
    {.number = 72, .kind = Label, .left = 691, .top = 1850, .width = 78, .height = 17,
     .fontFamily = "Arial Unicode MS", .fontSize = 9, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Condenación."},
    {.number = 73, .kind = Memo, .left = 685, .top = 1159, .width = 458, .height = 446,
     .fontFamily = "Arial Unicode MS", .fontSize = 9, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Crítica y Resentimiento.\n"
             "Rateros.\n"
             "Drogadictos.\n"
             "Alcoholicos.\n"
             "Narcotraficantes.\n"
             "Pornograficos.\n"
             "Contaminadores.\n"
             "Titulo, Acta, etc. Ciudadanos del mal ejemplo: Devaluación, Inflación, \n"
             "Alteración de Precios, Sin Garantia, Contrabando, Asesinos, Idolatria, \n"
             "Golpeadores, Aprovechados, Irrespetuosos, Chismosos, Ventajosos,  Etc.\n"
             "Desenfreno, inmoralidad, corrupción, depravación, perversión, libertinaje, \n"
             "licencia, maldad, degeneración, podredumbre, escándalo, exceso, perdición, \n"
             "extravío, descarrío, contaminación, crápula, disipación, relajación, disolución, \n"
             "lacra, imperfección, tacha, mancha, anomalía, falla, daño, menoscabo, deterioro, \n"
             "maña, resabio, desmoralización, flaqueza, yerro, falta, carencia, insuficiencia, \n"
             "mimo, halago, pasión, seducción, viciar, corrompo, pervierto, envicio, \n"
             "depravo, extravío, envilezco, maleo, desmoralizo, pierdo, daño, perjudico, \n"
             "enveneno, infecto, contagio, contamino, pego, tergiverso, falsifico, adultero, \n"
             "falseo, mistifico, malverso, adolezco, recaigo, contraigo, viciarse, indignidad, \n"
             "egoísmo, malignidad, vicio, corrupción, descomedimiento, libertinaje, imprudencia, \n"
             "deshonestidad, indecencia, impudor, incontinencia, lujuria, libídine, jactancia,\n"
             "ostentación, orgullo, derroche, liberalidad, debilidad, cobardía."},
    {.number = 74, .kind = Label, .left = 615, .top = 162, .width = 91, .height = 28,
     .fontFamily = "Arial Unicode MS", .fontSize = 15, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "El Sentido"},
    {.number = 75, .kind = Label, .left = 619, .top = 1906, .width = 71, .height = 34,
     .fontFamily = "Arial Unicode MS", .fontSize = 15, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "El Robo"},
    {.number = 76, .kind = Label, .left = 647, .top = 1866, .width = 26, .height = 13,
     .fontFamily = "Arial Unicode MS", .fontSize = 6, .fontStyle = Bold, .textColour = WindowText, .background = White,
     .text = "Parti-"},
    {.number = 77, .kind = Label, .left = 80, .top = 1004, .width = 35, .height = 12,
     .fontFamily = "Arial Unicode MS", .fontSize = 6, .fontStyle = Bold, .textColour = WindowText, .background = White,
     .text = "Pasado."},
    {.number = 78, .kind = Label, .left = 1212, .top = 1002, .width = 32, .height = 17,
     .fontFamily = "Arial Unicode MS", .fontSize = 6, .fontStyle = Bold, .textColour = WindowText, .background = White,
     .text = "Futuro."},
    {.number = 79, .kind = Label, .left = 645, .top = 223, .width = 31, .height = 17,
     .fontFamily = "Arial Unicode MS", .fontSize = 6, .fontStyle = Bold, .textColour = WindowText, .background = White,
     .text = "Gerun-"},
    {.number = 80, .kind = AngledLabel, .left = 508, .top = 923, .width = 15, .height = 53,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Groceria.", .angle = 90},
    {.number = 81, .kind = AngledLabel, .left = 492, .top = 908, .width = 15, .height = 66,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Obcenidad.", .angle = 90},
    {.number = 82, .kind = AngledLabel, .left = 475, .top = 918, .width = 15, .height = 59,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Porqueria.", .angle = 90},
    {.number = 83, .kind = AngledLabel, .left = 459, .top = 924, .width = 15, .height = 54,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Adicción.", .angle = 90},
    {.number = 84, .kind = AngledLabel, .left = 441, .top = 885, .width = 15, .height = 89,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Desobediencia.", .angle = 90},
    {.number = 85, .kind = AngledLabel, .left = 427, .top = 933, .width = 15, .height = 47,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Misería.", .angle = 90},
    {.number = 86, .kind = AngledLabel, .left = 866, .top = 867, .width = 15, .height = 114,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "Higiene y Limpieza.", .angle = 90},
    {.number = 87, .kind = Label, .left = 576, .top = 1003, .width = 189, .height = 13,
     .fontFamily = "Arial Unicode MS", .fontSize = 6, .fontStyle = Bold, .textColour = WindowText, .background = White,
     .text = "¿Creer?, Cementerio, Presente, ¿Existe?..."},
    {.number = 88, .kind = Label, .left = 644, .top = 251, .width = 34, .height = 17,
     .fontFamily = "Arial Unicode MS", .fontSize = 6, .fontStyle = Bold, .textColour = WindowText, .background = White,
     .text = "Infinito."},
    {.number = 89, .kind = Label, .left = 1203, .top = 987, .width = 40, .height = 17,
     .fontFamily = "Arial Unicode MS", .fontSize = 6, .fontStyle = Bold, .textColour = WindowText, .background = White,
     .text = "Inocente."},
    {.number = 90, .kind = Label, .left = 80, .top = 988, .width = 42, .height = 14,
     .fontFamily = "Arial Unicode MS", .fontSize = 6, .fontStyle = Bold, .textColour = WindowText, .background = White,
     .text = "Culpable."},
    {.number = 91, .kind = Label, .left = 645, .top = 1850, .width = 29, .height = 15,
     .fontFamily = "Arial Unicode MS", .fontSize = 6, .fontStyle = Bold, .textColour = WindowText, .background = White,
     .text = "Finito."},
    {.number = 92, .kind = AngledLabel, .left = 411, .top = 922, .width = 15, .height = 58,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Peligroso.", .angle = 90},
    {.number = 93, .kind = Label, .left = 128, .top = 994, .width = 16, .height = 17,
     .fontFamily = "Arial Unicode MS", .fontSize = 6, .fontStyle = Bold, .textColour = WindowText, .background = White,
     .text = "No."},
    {.number = 94, .kind = Label, .left = 1188, .top = 994, .width = 13, .height = 17,
     .fontFamily = "Arial Unicode MS", .fontSize = 6, .fontStyle = Bold, .textColour = WindowText, .background = White,
     .text = "Sí."},
    {.number = 95, .kind = Label, .left = 642, .top = 273, .width = 36, .height = 17,
     .fontFamily = "Arial Unicode MS", .fontSize = 6, .fontStyle = Bold, .textColour = WindowText, .background = White,
     .text = "Siempre"},
    {.number = 96, .kind = Label, .left = 646, .top = 1834, .width = 28, .height = 17,
     .fontFamily = "Arial Unicode MS", .fontSize = 6, .fontStyle = Bold, .textColour = WindowText, .background = White,
     .text = "Nunca"},
    {.number = 97, .kind = AngledLabel, .left = 882, .top = 917, .width = 15, .height = 62,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "Seguridad.", .angle = 90},
    {.number = 98, .kind = AngledLabel, .left = 897, .top = 876, .width = 15, .height = 104,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "Justicia, Equidad.", .angle = 90},
    {.number = 99, .kind = AngledLabel, .left = 913, .top = 921, .width = 15, .height = 59,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "Honradez.", .angle = 90},
    {.number = 100, .kind = AngledLabel, .left = 930, .top = 944, .width = 15, .height = 36,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "Moral.", .angle = 90},
    {.number = 101, .kind = AngledLabel, .left = 946, .top = 906, .width = 15, .height = 74,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "Tranquilidad.", .angle = 90},
    {.number = 102, .kind = AngledLabel, .left = 962, .top = 856, .width = 15, .height = 124,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "Atestiguar, Diciplinar.", .angle = 90},
    {.number = 103, .kind = AngledLabel, .left = 394, .top = 946, .width = 15, .height = 34,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Burla.", .angle = 90},
    {.number = 104, .kind = AngledLabel, .left = 380, .top = 901, .width = 15, .height = 75,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Complicidad.", .angle = 90},
    {.number = 105, .kind = AngledLabel, .left = 1104, .top = 493, .width = 105, .height = 138,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = Purple, .background = White,
     .text = "Derechos y Obligaciones...", .angle = 55},
    {.number = 106, .kind = AngledLabel, .left = 817, .top = 1028, .width = 15, .height = 75,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Bellas Artes.", .angle = 90},
    {.number = 107, .kind = Label, .left = 624, .top = 187, .width = 72, .height = 19,
     .fontFamily = "Arial Unicode MS", .fontSize = 10, .fontStyle = Bold, .textColour = Grey, .background = White,
     .text = "Bendición."},
    {.number = 108, .kind = AngledLabel, .left = 1338, .top = 936, .width = 15, .height = 135,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = Grey, .background = White,
     .text = "Razón, Dicha y Gracia.", .angle = 90},
    {.number = 109, .kind = AngledLabel, .left = 977, .top = 854, .width = 15, .height = 127,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "Inteligencia, Correcto.", .angle = 90},
    {.number = 110, .kind = AngledLabel, .left = 364, .top = 913, .width = 15, .height = 64,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Ignorancia.", .angle = 90},
    {.number = 111, .kind = Memo, .left = 684, .top = 332, .width = 479, .height = 213,
     .fontFamily = "Arial Unicode MS", .fontSize = 9, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "Titulo, Certificado, Diploma, Reconocimiento, Acta, Recomendación, Etc. de \n"
             "acciones ejemplares. Protagonismo.\n"
             "Moralidad, honestidad, verdad, recato, acierto, virtud, pureza, castidad, perfección, \n"
             "regeneración, freno, represión, contención, rienda, sujeción, sobriedad, austeridad, \n"
             "abstinencia, rigidez, severidad, moral, regenero, encauzo, redimo, enderezo, \n"
             "cambio, reformo, mejoro, corrijo, rectifico, santifico, purifico, limpio, integridad, dignidad,\n"
             "honradez, moralidad, honestidad, probidad, justicia, claridad, bondad, benignidad, \n"
             "mansedumbre, paz, paciencia, entereza, perseverancia, generosidad, caridad, \n"
             "eficacia, fortaleza, fuerza, vigor, valor, condición, cualidad, atributo, propiedad, \n"
             "característica, particularidad, ventaja, facultad, potestad, aptitud, capacidad, castidad, \n"
             "pudor, virginidad, continencia, abstinencia, prudencia, moderación, templanza, \n"
             "austeridad, sobriedad, puritanismo, modestia, humildad, santidad, edificación, \n"
             "longanimidad, fe, ascetismo, misticismo, esperanza, poder.\n"
             "Ejercitar y Ejercicio.\n"
             "\n"
             "\n"
             ""},
    {.number = 112, .kind = AngledLabel, .left = 993, .top = 844, .width = 15, .height = 135,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "Valor, Valentía, Coraje.", .angle = 90},
    {.number = 113, .kind = AngledLabel, .left = 347, .top = 925, .width = 15, .height = 55,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Egoismo.", .angle = 90},
    {.number = 114, .kind = AngledLabel, .left = 331, .top = 909, .width = 15, .height = 71,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Indiferencia.", .angle = 90},
    {.number = 115, .kind = AngledLabel, .left = 314, .top = 899, .width = 15, .height = 76,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Deprabación.", .angle = 90},
    {.number = 116, .kind = Memo, .left = 50, .top = 38, .width = 107, .height = 16,
     .fontFamily = "Californian FB", .fontSize = 10, .fontStyle = Bold | Italic, .textColour = Lime, .background = White,
     .text = "Halvix Crelbine"},
    {.number = 117, .kind = AngledLabel, .left = 299, .top = 913, .width = 15, .height = 66,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Amenazas.", .angle = 90},
    {.number = 118, .kind = AngledLabel, .left = 283, .top = 911, .width = 15, .height = 66,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Corrupción.", .angle = 90},
    {.number = 119, .kind = AngledLabel, .left = 267, .top = 957, .width = 15, .height = 24,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Etc.", .angle = 90},
    {.number = 120, .kind = Memo, .left = 49, .top = 94, .width = 108, .height = 25,
     .fontFamily = "Californian FB", .fontSize = 10, .fontStyle = Bold | Italic | Underline, .textColour = Teal, .background = White,
     .text = "4 de Junio de 1998.\n"
             ""},
    {.number = 121, .kind = Memo, .left = 281, .top = 1755, .width = 344, .height = 97,
     .fontFamily = "Arial", .fontSize = 9, .fontStyle = Italic, .textColour = WindowText, .background = MediumGrey,
     .text = "                              El asedio (Acorralar y provocar miedo).\n"
             "                               La Obsesión (Ataque con injurias y\n"
             "                              daño del cuerpo fisico y de los sentidos).\n"
             "                              La posesión (Ocupación de facultades fisicas).\n"
             "                             La Seducción (Magia Negra, etc.).\n"
             "                             La Tentación (Incitar al pecado)."},
    {.number = 122, .kind = AngledLabel, .left = 1010, .top = 824, .width = 15, .height = 155,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "Humanidad, Benevolencia.", .angle = 90},
    {.number = 123, .kind = AngledLabel, .left = 1028, .top = 863, .width = 15, .height = 117,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "Rectitud, Integridad.", .angle = 90},
    {.number = 124, .kind = AngledLabel, .left = 1044, .top = 813, .width = 15, .height = 166,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "Etiqueta, Cortesía, Civilidad.", .angle = 90},
    {.number = 125, .kind = AngledLabel, .left = 1058, .top = 785, .width = 15, .height = 196,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "Sinceridad, Honestidad, Realidad.", .angle = 90},
    {.number = 126, .kind = AngledLabel, .left = 1073, .top = 812, .width = 15, .height = 168,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "Lealtad, Fidelidad, Devoción.", .angle = 90},
    {.number = 127, .kind = AngledLabel, .left = 1092, .top = 661, .width = 15, .height = 319,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "Honor, Credito, Gloria, Reputación, Dignidad, Prestigio.", .angle = 90},
    {.number = 128, .kind = AngledLabel, .left = 1110, .top = 863, .width = 15, .height = 113,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "Luz, Paz, Armonía.", .angle = 90},
    {.number = 129, .kind = AngledLabel, .left = 801, .top = 1028, .width = 15, .height = 83,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Conocimiento.", .angle = 90},
    {.number = 130, .kind = AngledLabel, .left = 833, .top = 1028, .width = 15, .height = 46,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Juegos.", .angle = 90},
    {.number = 131, .kind = Label, .left = 1251, .top = 1090, .width = 82, .height = 34,
     .fontFamily = "Arial Unicode MS", .fontSize = 15, .fontStyle = Bold, .textColour = WindowText, .background = White,
     .text = "Valores."},
    {.number = 132, .kind = Label, .left = 1251, .top = 1034, .width = 85, .height = 34,
     .fontFamily = "Arial Unicode MS", .fontSize = 15, .fontStyle = Bold, .textColour = WindowText, .background = White,
     .text = "Talentos"},
    {.number = 133, .kind = Label, .left = 1283, .top = 1058, .width = 12, .height = 34,
     .fontFamily = "Arial Unicode MS", .fontSize = 15, .fontStyle = Bold, .textColour = WindowText, .background = White,
     .text = "y"},
    {.number = 134, .kind = Memo, .left = 90, .top = 54, .width = 26, .height = 16,
     .fontFamily = "Californian FB", .fontSize = 10, .fontStyle = Bold | Italic, .textColour = MoneyGreen, .background = White,
     .text = "Por:"},
    {.number = 135, .kind = Memo, .left = 26, .top = 70, .width = 157, .height = 20,
     .fontFamily = "Californian FB", .fontSize = 13, .fontStyle = Bold | Italic, .textColour = Green, .background = White,
     .text = "Tessavin."},
    {.number = 136, .kind = AngledLabel, .left = 849, .top = 1028, .width = 15, .height = 56,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Deportes.", .angle = 90},
    {.number = 137, .kind = AngledLabel, .left = 865, .top = 1028, .width = 15, .height = 69,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Creatividad.", .angle = 90},
    {.number = 138, .kind = AngledLabel, .left = 1175, .top = 568, .width = 45, .height = 53,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = Navy, .background = White,
     .text = "Libertad.", .angle = 55},
    {.number = 139, .kind = AngledLabel, .left = 176, .top = 1421, .width = 56, .height = 68,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Bold, .textColour = Black, .background = MediumGrey,
     .text = "Esclavitud.", .angle = 55},
    {.number = 140, .kind = Memo, .left = 701, .top = 269, .width = 304, .height = 20,
     .fontFamily = "Arial", .fontSize = 12, .fontStyle = Italic, .textColour = Grey, .background = White,
     .text = "Fisica, Mental y Espiritualmente Virtuosos."},
    {.number = 141, .kind = Memo, .left = 891, .top = 1219, .width = 298, .height = 20,
     .fontFamily = "Arial", .fontSize = 12, .fontStyle = Italic, .textColour = Grey, .background = Cream,
     .text = "Fisica, Mental y Espiritualmente Viciosos."},
    {.number = 142, .kind = Memo, .left = 1063, .top = 174, .width = 184, .height = 33,
     .fontFamily = "Californian FB", .fontSize = 10, .fontStyle = Bold | Italic, .textColour = Red, .background = White,
     .text = "Guerra con fin - Victoria sin fin.\n"
             "Guerra sin fin - Victoria con fin."},
    {.number = 143, .kind = Memo, .left = 270, .top = 4, .width = 164, .height = 210,
     .fontFamily = "Californian FB", .fontSize = 10, .fontStyle = Bold | Italic | Underline, .textColour = Navy, .background = White,
     .text = "    Proceso de Pacto\n"
             "Monopolico, Oligopolico:\n"
             "Yo existo Primero.\n"
             "Tú existes Segundo.\n"
             "El existe Tercero.\n"
             "Ella existe Cuarta.\n"
             "Nosotros existimos Primero.\n"
             "Ustedes existen Segundo.\n"
             "Ellos existen Tercero.\n"
             "Ellas existen Cuartas.\n"
             "Todos existimos Primero.\n"
             "* Cobrar al ciento por uno.\n"
             "Fecha:         08/08/08            \n"
             "Hora: 08:08:08:08:08:08"},
    {.number = 144, .kind = Memo, .left = 847, .top = 44, .width = 210, .height = 170,
     .fontFamily = "Californian FB", .fontSize = 9, .fontStyle = Bold | Italic, .textColour = Purple, .background = White,
     .text = "                Ley de Interdicción:   \n"
             "\n"
             "1.- Prohibido el Pecar.\n"
             "2.- Prohibido el Viciar.\n"
             "3.- Prohibido Malear.\n"
             "4.- Prohibido Prohibir lo Prohibido.\n"
             "\n"
             "\n"
             "                 Plazo:              \n"
             "Fecha:         12/12/12         \n"
             "   Hora: 12:12:12:12:12:12"},
    {.number = 145, .kind = AngledLabel, .left = 654, .top = 1147, .width = 16, .height = 58,
     .fontFamily = "Arial Unicode MS", .fontSize = 8, .fontStyle = Bold, .textColour = WindowText, .background = White,
     .text = "Calabozo.", .angle = 90},
    {.number = 146, .kind = Label, .left = 1140, .top = 994, .width = 36, .height = 17,
     .fontFamily = "Arial Unicode MS", .fontSize = 6, .fontStyle = Bold | Underline, .textColour = WindowText, .background = White,
     .text = "Testigo."},
    {.number = 147, .kind = AngledLabel, .left = 653, .top = 1768, .width = 13, .height = 51,
     .fontFamily = "Arial Unicode MS", .fontSize = 7, .fontStyle = Bold, .textColour = WindowText, .background = White,
     .text = "Complice.", .angle = 90},
    {.number = 148, .kind = Memo, .left = 93, .top = 677, .width = 326, .height = 20,
     .fontFamily = "Arial", .fontSize = 12, .fontStyle = Italic, .textColour = Grey, .background = Cream,
     .text = "Fisica, Mental y Espiritualmente Defectuosos."},
    {.number = 149, .kind = Label, .left = 645, .top = 659, .width = 32, .height = 19,
     .fontFamily = "Arial Unicode MS", .fontSize = 10, .fontStyle = Plain, .textColour = Maroon, .background = White,
     .text = "Amo."},
    {.number = 150, .kind = AngledLabel, .left = 653, .top = 911, .width = 15, .height = 67,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = Maroon, .background = Cream,
     .text = "BienCriado.", .angle = 90},
    {.number = 151, .kind = AngledLabel, .left = 653, .top = 1028, .width = 15, .height = 60,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = Maroon, .background = Cream,
     .text = "Malcriado.", .angle = 90},
    {.number = 152, .kind = Memo, .left = 1123, .top = 1763, .width = 67, .height = 25,
     .fontFamily = "Arial", .fontSize = 15, .fontStyle = Italic, .textColour = Navy, .background = Cream,
     .text = "Orates."},
    {.number = 153, .kind = Memo, .left = 1017, .top = 250, .width = 91, .height = 79,
     .fontFamily = "Arial", .fontSize = 15, .fontStyle = Italic, .textColour = Green, .background = White,
     .text = "Cuerdos\n"
             "      y\n"
             "Oradores."},
    {.number = 154, .kind = Memo, .left = 229, .top = 1709, .width = 134, .height = 47,
     .fontFamily = "Arial", .fontSize = 15, .fontStyle = Italic, .textColour = Black, .background = MediumGrey,
     .text = "      Locos\n"
             "Satanizadores."},
    {.number = 155, .kind = Memo, .left = 257, .top = 250, .width = 175, .height = 31,
     .fontFamily = "Arial", .fontSize = 15, .fontStyle = Italic, .textColour = Maroon, .background = Cream,
     .text = "Visiónes Salvificas."},
    {.number = 156, .kind = Memo, .left = 213, .top = 1069, .width = 308, .height = 20,
     .fontFamily = "Arial", .fontSize = 12, .fontStyle = Italic, .textColour = Grey, .background = MediumGrey,
     .text = "Fisica, Mental y Espiritualmente Satanicos."},
    {.number = 157, .kind = Label, .left = 688, .top = 243, .width = 68, .height = 17,
     .fontFamily = "Arial Unicode MS", .fontSize = 9, .fontStyle = Plain, .textColour = WindowText, .background = White,
     .text = "Iluminación."},
    {.number = 158, .kind = Memo, .left = 721, .top = 298, .width = 275, .height = 31,
     .fontFamily = "Arial", .fontSize = 15, .fontStyle = Italic, .textColour = Maroon, .background = Cream,
     .text = "Visiónes Beatificas y Santifica."},
    {.number = 159, .kind = Memo, .left = 81, .top = 778, .width = 373, .height = 103,
     .fontFamily = "Arial", .fontSize = 9, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Falta, yerro, caída, desliz, imperfección, error, tropiezo, imprudencia,\n"
             "lapso, abandono, culpa, infracción, deuda, culpabilidad, exceso,\n"
             "tentación, faltado, infringido, quebrantado, incumplido, ofendido, \n"
             "atropellado, desobedecido, contravenido, violado, transgredido, \n"
             "traspasado, vulnerado, excedido, prevaricado, saltado, desacatado, \n"
             "reído, sospechado, maliciado, contaminado, pervertido, caer en, \n"
             "pecarse..."},
    {.number = 160, .kind = Memo, .left = 241, .top = 1370, .width = 325, .height = 87,
     .fontFamily = "Arial", .fontSize = 9, .fontStyle = Plain, .textColour = WindowText, .background = MediumGrey,
     .text = "Maldad, vicio, impiedad, perversión, escándalo, talega,\n"
             "simonía, Falsedad, mentira, errado, fallado, equivocado, \n"
             "perversidad, Malignidad, malicia, malevolencia, execración,\n"
             "envidia, Malquerencia, crueldad, dureza, ferocidad, sevicia,\n"
             "disfavor, Satanismo.\n"
             ""},
    {.number = 161, .kind = Memo, .left = 393, .top = 282, .width = 212, .height = 143,
     .fontFamily = "Arial", .fontSize = 9, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Bondad, perfección, penitencia,\n"
             "arrepentimiento, inocencia, \n"
             "arrepentido, expiado, escarmentado,\n"
             "corregido, obedecido, acatado, \n"
             "cumplido, regenerado, generosidad, \n"
             "altruismo, consideración, humanidad, \n"
             "gratitud, lealtad, sinceridad, verdad, \n"
             "pureza, honestidad, honradez, justicia,\n"
             "equidad...\n"
             "\n"
             ""},
    {.number = 162, .kind = Label, .left = 1261, .top = 978, .width = 63, .height = 28,
     .fontFamily = "Arial Unicode MS", .fontSize = 12, .fontStyle = Bold, .textColour = WindowText, .background = White,
     .text = "+Buena"},
    {.number = 163, .kind = Label, .left = 7, .top = 1006, .width = 57, .height = 23,
     .fontFamily = "Arial Unicode MS", .fontSize = 11, .fontStyle = Bold, .textColour = WindowText, .background = White,
     .text = "Mentira"},
    {.number = 164, .kind = AngledLabel, .left = 871, .top = 624, .width = 38, .height = 42,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = Maroon, .background = White,
     .text = "Señor.", .angle = 55},
    {.number = 165, .kind = Label, .left = 788, .top = 994, .width = 32, .height = 19,
     .fontFamily = "Arial Unicode MS", .fontSize = 10, .fontStyle = Plain, .textColour = Maroon, .background = White,
     .text = "Ama."},
    {.number = 166, .kind = AngledLabel, .left = 335, .top = 616, .width = 42, .height = 44,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = Maroon, .background = Cream,
     .text = "Dueño.", .angle = -50},
    {.number = 167, .kind = AngledLabel, .left = 855, .top = 1168, .width = 46, .height = 49,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = Maroon, .background = Cream,
     .text = "Cabeza.", .angle = -50},
    {.number = 168, .kind = Label, .left = 647, .top = 1879, .width = 25, .height = 14,
     .fontFamily = "Arial Unicode MS", .fontSize = 6, .fontStyle = Bold, .textColour = WindowText, .background = White,
     .text = "cipio."},
    {.number = 169, .kind = Label, .left = 652, .top = 233, .width = 17, .height = 17,
     .fontFamily = "Arial Unicode MS", .fontSize = 6, .fontStyle = Bold, .textColour = WindowText, .background = White,
     .text = "dio."},
    {.number = 170, .kind = Memo, .left = 79, .top = 174, .width = 162, .height = 33,
     .fontFamily = "Californian FB", .fontSize = 10, .fontStyle = Bold | Italic, .textColour = Red, .background = White,
     .text = "   Que Hacer es la Regla\n"
             "Abstinencia es la Excepción."},
    {.number = 171, .kind = AngledLabel, .left = 881, .top = 1028, .width = 15, .height = 46,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Carrera.", .angle = 90},
    {.number = 172, .kind = AngledLabel, .left = 897, .top = 1028, .width = 15, .height = 38,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Oficio.", .angle = 90},
    {.number = 173, .kind = AngledLabel, .left = 913, .top = 1028, .width = 15, .height = 56,
     .fontFamily = "Arial", .fontSize = 10, .fontStyle = Plain, .textColour = WindowText, .background = Cream,
     .text = "Artesano.", .angle = 90},
    {.number = 174, .kind = Label, .left = 1253, .top = 1002, .width = 85, .height = 28,
     .fontFamily = "Arial Unicode MS", .fontSize = 12, .fontStyle = Bold, .textColour = WindowText, .background = White,
     .text = "Corriente+"},
    {.number = 175, .kind = Memo, .left = 683, .top = 1619, .width = 198, .height = 25,
     .fontFamily = "Arial", .fontSize = 15, .fontStyle = Italic, .textColour = Black, .background = Cream,
     .text = "Emociones Maleficas."},
    {.number = 176, .kind = Memo, .left = 683, .top = 579, .width = 200, .height = 25,
     .fontFamily = "Arial", .fontSize = 15, .fontStyle = Italic, .textColour = Navy, .background = White,
     .text = "Emociones Beneficas."},
};
// clang-format on

constexpr ChartDesign design{
    .reportTitle =
        "El Oraculo del Azar y del Destino, La Dualidad, El Espejo Magico, El Plano Espiritual...",
    .elements = elements,
};

} // namespace

// Gives access to the design from outside, since the table and the design sit in an unnamed
// namespace and can't be named in other source files. The rectangles in that table meet by
// arithmetic, so moving or resizing one means adjusting its neighbours. Number 8 ends at 78 + 563
// = 641 and number 6 starts at 640, so they share one column of units; 6 ends at 640 + 41 = 681
// and 10 and 26 start at 680. The lower edges agree too: 216 + 1681, 1020 + 877 and 1019 + 878 all
// give 1897.
const report::ChartDesign &firstChartDesign()
{
    // The reference stays valid for the whole run and is the same on each call, because the design
    // is a namespace-scope constant rather than a local. Being constexpr, it is complete before
    // any dynamic initialisation, so even another file's static initialiser may call this. The
    // price is that each value in the table has to be a compile-time constant: text looked up or
    // translated at run time can't be placed there.
    return design;
}

} // namespace gorvenne
