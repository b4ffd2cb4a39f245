// The one piece that links libqalculate: a module the launcher loads the first
// time its window shows (calculator.cpp), so that neither the library nor
// what it pulls in (curl, ICU, GMP, libxml2) is loaded at start. Every call
// comes from one thread of the launcher's.
#include <libqalculate/qalculate.h>

#include <cstring>
#include <string>

namespace {

EvaluationOptions evaluation()
{
    EvaluationOptions options;
    options.approximation = APPROXIMATION_TRY_EXACT;
    options.parse_options.angle_unit = ANGLE_UNIT_RADIANS;
    // "10 km to mi" is 6.2137119 mi, not miles, yards and feet.
    options.mixed_units_conversion = MIXED_UNITS_CONVERSION_NONE;
    return options;
}

PrintOptions printing()
{
    PrintOptions options;
    options.number_fraction_format = FRACTION_DECIMAL;
    options.interval_display = INTERVAL_DISPLAY_SIGNIFICANT_DIGITS;
    options.use_unicode_signs = true;
    options.indicate_infinite_series = false;
    return options;
}

} // namespace

extern "C" {

// Loads the definitions: units, functions, currencies with the rates already
// on the machine. Nothing is ever downloaded.
__attribute__((visibility("default"))) int qf_qalculate_start()
{
    if (!CALCULATOR)
        new Calculator(true); // numbers as typed, whatever the locale
    CALCULATOR->setExchangeRatesWarningEnabled(false);
    CALCULATOR->loadExchangeRates();
    return CALCULATOR->loadGlobalDefinitions() ? 1 : 0;
}

// The result of `expression` in `result` (UTF-8, cut to `size`), given at
// most `msecs`. Returns 1 with a result, 0 when the text is no calculation
// the library understands cleanly (an error or warning), or took too long.
__attribute__((visibility("default"))) int qf_qalculate_evaluate(const char *expression, int msecs,
                                                                 char *result, int size)
{
    if (!CALCULATOR || size <= 0)
        return 0;
    while (CALCULATOR->message())
        CALCULATOR->nextMessage();
    std::string parsed;
    const std::string answer = CALCULATOR->calculateAndPrint(
        CALCULATOR->unlocalizeExpression(expression), msecs, evaluation(), printing(),
        AUTOMATIC_FRACTION_OFF, AUTOMATIC_APPROXIMATION_AUTO, &parsed, -1, nullptr);
    bool clean = !answer.empty() && !CALCULATOR->aborted();
    for (CalculatorMessage *message = CALCULATOR->message(); message;
         message = CALCULATOR->nextMessage()) {
        if (message->type() != MESSAGE_INFORMATION)
            clean = false;
    }
    if (!clean)
        return 0;
    const size_t length = std::min(answer.size(), size_t(size - 1));
    std::memcpy(result, answer.data(), length);
    result[length] = '\0';
    return 1;
}
}
