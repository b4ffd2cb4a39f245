#pragma once

// The chart viewer's start, shared by main() and the start-up benchmark: the
// application's title and look, then the program's windows in their order.

#include <memory>

namespace gorvenne {

class TForm1;

class Program
{
public:
    // Title, style and icon; run once, right after the application object.
    static void setUpApplication();

    // Creates the selector, then the chart holders (never shown).
    Program();
    ~Program();

    TForm1 &Form1() { return *m_form1; }

private:
    std::unique_ptr<TForm1> m_form1;
};

} // namespace gorvenne
