#pragma once

// The chart viewer's start, shared by main() and the start-up benchmark: the
// application's title, look and fonts, then the program's windows in order.

#include <memory>

namespace gorvenne {

class TForm1;
class TForm2;
class TForm3;

class Program
{
public:
    // Title, style, icon and font substitutes; run once, right after the
    // application object exists and before any window.
    static void setUpApplication();

    // Creates the selector and lets its choices 3 and 4 preview their charts.
    // The two chart holders (never shown) are made when first asked for, by
    // a preview or a caller: the selector's start does not wait for them.
    Program();
    ~Program();

    TForm1 &Form1() { return *m_form1; }
    TForm2 &Form2();
    TForm3 &Form3();

private:
    std::unique_ptr<TForm1> m_form1;
    std::unique_ptr<TForm2> m_form2;
    std::unique_ptr<TForm3> m_form3;
};

} // namespace gorvenne
