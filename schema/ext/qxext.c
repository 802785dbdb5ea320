/* Server functions of the ERP's dialect that SQLite lacks, for the embedded database.
 *
 * Dates and date-times are Julian day numbers (REAL): a date is 00:00:00 of its day,
 * two values subtract to days, and the ODBC driver (JDConv=1) reads them back from
 * TIMESTAMP columns as date-times. The formats are the ones our SQL text writes:
 * YYYY, MM, DD, HH24, MI and SS, every other format character standing for itself.
 *
 * The ERP's server also compares LIKE patterns case-sensitively and folds accented
 * letters in UPPER and LOWER; loading this extension gives a connection both.
 *
 * Keys are compared blank-padded (COLLATE RTRIM), and a join must match them so
 * whatever plan the query planner picks. Since 3.38 SQLite may put a Bloom filter in
 * front of a join's index search, its own automatic indexes included, and in 3.40 that
 * filter hashes a text by its length without regard to the collation: "K1" never
 * meets "K1      " there, and the join silently finds nothing. Loading this extension
 * switches that filter off for the connection, so the comparison itself decides. */
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include <math.h>
#include <stdlib.h>
#include <string.h>

/* ---- calendar arithmetic ------------------------------------------------------ */

/* Days since 1970-01-01 of a proleptic Gregorian date. */
static long long days_from_civil(long long y, int m, int d)
{
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

static void civil_from_days(long long z, int* year, int* month, int* day)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int d = (int)(doy - (153 * mp + 2) / 5 + 1);
    const int m = (int)(mp < 10 ? mp + 3 : mp - 9);
    *year = (int)(yoe + era * 400 + (m <= 2));
    *month = m;
    *day = d;
}

static int days_in_month(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0))
        return 29;
    return days[m - 1];
}

/* Julian day of 1970-01-01 00:00:00. */
#define UNIX_EPOCH_JD 2440587.5

struct date_time {
    int year, month, day, hour, minute, second;
};

/* ---- format elements ---------------------------------------------------------- */

enum element { EL_LITERAL, EL_YYYY, EL_MM, EL_DD, EL_HH24, EL_MI, EL_SS };

/* The element that starts the format at *fmt, advancing past it. */
static enum element next_element(const char** fmt)
{
    static const struct {
        const char* name;
        size_t length;
        enum element element;
    } names[] = {{"YYYY", 4, EL_YYYY}, {"HH24", 4, EL_HH24}, {"MM", 2, EL_MM},
                 {"DD", 2, EL_DD},     {"MI", 2, EL_MI},     {"SS", 2, EL_SS}};
    for (size_t i = 0; i < sizeof names / sizeof names[0]; ++i) {
        if (sqlite3_strnicmp(*fmt, names[i].name, (int)names[i].length) == 0) {
            *fmt += names[i].length;
            return names[i].element;
        }
    }
    ++*fmt;
    return EL_LITERAL;
}

/* Reads exactly `width` digits. */
static int read_digits(const char** text, int width, int* value)
{
    int v = 0;
    for (int i = 0; i < width; ++i) {
        const char c = (*text)[i];
        if (c < '0' || c > '9')
            return 0;
        v = v * 10 + (c - '0');
    }
    *text += width;
    *value = v;
    return 1;
}

/* Parses text against a format; fields the format lacks stay at the start of
 * their range (a date without time is midnight). Trailing blanks of the text are
 * ignored, as a blank-padded column may hold them. */
static int parse_date_time(const char* text, const char* fmt, struct date_time* out)
{
    struct date_time t = {0, 1, 1, 0, 0, 0};
    int seen_year = 0;
    while (*fmt) {
        const char* literal = fmt;
        int ok = 1;
        switch (next_element(&fmt)) {
        case EL_YYYY: ok = read_digits(&text, 4, &t.year); seen_year = 1; break;
        case EL_MM: ok = read_digits(&text, 2, &t.month); break;
        case EL_DD: ok = read_digits(&text, 2, &t.day); break;
        case EL_HH24: ok = read_digits(&text, 2, &t.hour); break;
        case EL_MI: ok = read_digits(&text, 2, &t.minute); break;
        case EL_SS: ok = read_digits(&text, 2, &t.second); break;
        case EL_LITERAL:
            ok = *text == *literal;
            if (ok)
                ++text;
            break;
        }
        if (!ok)
            return 0;
    }
    while (*text == ' ')
        ++text;
    if (*text || !seen_year || t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > days_in_month(t.year, t.month) || t.hour > 23 || t.minute > 59 || t.second > 59)
        return 0;
    *out = t;
    return 1;
}

static double julian_day(const struct date_time* t)
{
    const long long days = days_from_civil(t->year, t->month, t->day);
    return (double)days + UNIX_EPOCH_JD + (t->hour * 3600 + t->minute * 60 + t->second) / 86400.0;
}

/* A Julian day back to its calendar fields, rounded to the second. */
static void from_julian_day(double jd, struct date_time* t)
{
    const long long seconds = llround((jd - UNIX_EPOCH_JD) * 86400.0);
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    civil_from_days(days, &t->year, &t->month, &t->day);
    t->hour = (int)(rest / 3600);
    t->minute = (int)(rest / 60 % 60);
    t->second = (int)(rest % 60);
}

/* ---- SQL functions ------------------------------------------------------------ */

/* TO_DATE(text, format): a Julian day, or NULL for NULL or text that does not fit. */
static void to_date(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    (void)argc;
    const char* text = (const char*)sqlite3_value_text(argv[0]);
    const char* fmt = (const char*)sqlite3_value_text(argv[1]);
    struct date_time t;
    if (!text || !fmt || !parse_date_time(text, fmt, &t)) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_double(ctx, julian_day(&t));
}

/* The value as a Julian day: a number, or text that reads wholly as one. */
static int value_julian_day(sqlite3_value* v, double* jd)
{
    const int type = sqlite3_value_numeric_type(v);
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
        return 0;
    *jd = sqlite3_value_double(v);
    return 1;
}

/* Writes `value` with `width` digits, zero-filled, into out. */
static char* put_digits(char* out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = (char)('0' + value % 10);
        value /= 10;
    }
    return out + width;
}

/* TO_CHAR(date, format) formats a Julian day; TO_CHAR(value) gives a number's plain
 * text ("43", "12.5") and any other value unchanged. */
static void to_char(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    if (argc == 1) {
        if (sqlite3_value_type(argv[0]) == SQLITE_FLOAT) {
            const double d = sqlite3_value_double(argv[0]);
            char* text = (d == floor(d) && fabs(d) < 1e15) ? sqlite3_mprintf("%lld", (long long)d)
                                                          : sqlite3_mprintf("%.15g", d);
            sqlite3_result_text(ctx, text, -1, sqlite3_free);
        } else {
            sqlite3_result_value(ctx, argv[0]);
        }
        return;
    }
    const char* fmt = (const char*)sqlite3_value_text(argv[1]);
    double jd;
    if (!fmt || !value_julian_day(argv[0], &jd)) {
        sqlite3_result_null(ctx);
        return;
    }
    struct date_time t;
    from_julian_day(jd, &t);
    /* No element is longer in the output than in the format. */
    char* out = sqlite3_malloc((int)strlen(fmt) + 1);
    if (!out) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    char* p = out;
    while (*fmt) {
        const char* literal = fmt;
        switch (next_element(&fmt)) {
        case EL_YYYY: p = put_digits(p, t.year, 4); break;
        case EL_MM: p = put_digits(p, t.month, 2); break;
        case EL_DD: p = put_digits(p, t.day, 2); break;
        case EL_HH24: p = put_digits(p, t.hour, 2); break;
        case EL_MI: p = put_digits(p, t.minute, 2); break;
        case EL_SS: p = put_digits(p, t.second, 2); break;
        case EL_LITERAL: *p++ = *literal; break;
        }
    }
    sqlite3_result_text(ctx, out, (int)(p - out), sqlite3_free);
}

/* TO_NUMBER(text): the number the text writes with "." as decimal mark, blanks
 * around it allowed. An empty or blank text is NULL, as the server takes an empty
 * text for NULL; any other text that is no number is an error, as on the server. */
static void to_number(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    (void)argc;
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL || type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    const char* text = (const char*)sqlite3_value_text(argv[0]);
    if (!text) {
        sqlite3_result_null(ctx);
        return;
    }
    while (*text == ' ')
        ++text;
    const char* p = text;
    if (*p == '+' || *p == '-')
        ++p;
    int digits = 0, fraction = 0;
    while (*p >= '0' && *p <= '9') {
        ++p;
        ++digits;
    }
    if (*p == '.') {
        fraction = 1;
        ++p;
        while (*p >= '0' && *p <= '9') {
            ++p;
            ++digits;
        }
    }
    while (*p == ' ')
        ++p;
    if (p == text && !*p) {
        sqlite3_result_null(ctx);
        return;
    }
    if (digits == 0 || *p) {
        sqlite3_result_error(ctx, "invalid number", -1);
        return;
    }
    /* The text is checked to be a number in the plain form: SQLite's own reading of it
     * takes "." as the decimal mark whatever the locale of the thread running the
     * statement, where strtod would stop at "." under a locale whose mark is ",". */
    if (!fraction && digits <= 18)
        sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
    else
        sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
}

/* Text made from a source of exactly `width` digits by a layout in which each digit
 * names a position of the source and any other character stands as written
 * ("67/45/0123" turns "20240315" into "15/03/2024"). The source is checked as the
 * date ("YYYYMMDD") or time ("hhmmss") it names: NULL for NULL, for a blank or
 * zero value and for any day or time that does not exist, so that one bad stored
 * value empties its cell instead of failing the statement. */
enum digits_kind { DIGITS_DATE, DIGITS_TIME };

static void rearrange_digits(sqlite3_context* ctx, sqlite3_value* value, int width, const char* layout,
                             enum digits_kind kind)
{
    const char* text = (const char*)sqlite3_value_text(value);
    if (!text || (int)strlen(text) != width) {
        sqlite3_result_null(ctx);
        return;
    }
    for (int i = 0; i < width; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            sqlite3_result_null(ctx);
            return;
        }
    }
#define TWO(i) ((text[i] - '0') * 10 + (text[(i) + 1] - '0'))
    if (kind == DIGITS_DATE) {
        const int year = TWO(0) * 100 + TWO(2), month = TWO(4), day = TWO(6);
        if (year < 1 || month < 1 || month > 12 || day < 1 || day > days_in_month(year, month)) {
            sqlite3_result_null(ctx);
            return;
        }
    } else if (TWO(0) > 23 || TWO(2) > 59 || TWO(4) > 59) {
        sqlite3_result_null(ctx);
        return;
    }
#undef TWO
    char out[16];
    int n = 0;
    for (const char* p = layout; *p; ++p)
        out[n++] = (*p >= '0' && *p <= '9') ? text[*p - '0'] : *p;
    sqlite3_result_text(ctx, out, n, SQLITE_TRANSIENT);
}

/* DATAED(date): a "YYYYMMDD" date as "DD/MM/YYYY". */
static void dataed(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    (void)argc;
    rearrange_digits(ctx, argv[0], 8, "67/45/0123", DIGITS_DATE);
}

/* HORAEDHMS(time): an "hhmmss" time as "hh:mm:ss". */
static void horaedhms(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    (void)argc;
    rearrange_digits(ctx, argv[0], 6, "01:23:45", DIGITS_TIME);
}

/* UPPER and LOWER over UTF-8 text: ASCII letters and the Latin-1 letters U+00E0 to
 * U+00FE and U+00C0 to U+00DE (the signs U+00F7 and U+00D7 excepted), which share
 * their lead byte C3 and differ by 0x20 in the second byte. */
static void fold_case(sqlite3_context* ctx, sqlite3_value** argv, int upper)
{
    const unsigned char* text = sqlite3_value_text(argv[0]);
    if (!text) {
        sqlite3_result_null(ctx);
        return;
    }
    const int n = sqlite3_value_bytes(argv[0]);
    unsigned char* out = sqlite3_malloc(n + 1);
    if (!out) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    for (int i = 0; i < n; ++i) {
        unsigned char c = text[i];
        if (upper && c >= 'a' && c <= 'z')
            c = (unsigned char)(c - 0x20);
        else if (!upper && c >= 'A' && c <= 'Z')
            c = (unsigned char)(c + 0x20);
        out[i] = c;
        if (c == 0xC3 && i + 1 < n) {
            unsigned char next = text[++i];
            if (upper && next >= 0xA0 && next <= 0xBE && next != 0xB7)
                next = (unsigned char)(next - 0x20);
            else if (!upper && next >= 0x80 && next <= 0x9E && next != 0x97)
                next = (unsigned char)(next + 0x20);
            out[i] = next;
        }
    }
    out[n] = 0;
    sqlite3_result_text(ctx, (const char*)out, n, sqlite3_free);
}

static void upper_fn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    (void)argc;
    fold_case(ctx, argv, 1);
}

static void lower_fn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    (void)argc;
    fold_case(ctx, argv, 0);
}

/* CONV_NULL(x): the ERP server's function that reads a NULL number as 0. */
static void conv_null(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    (void)argc;
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_int(ctx, 0);
    else
        sqlite3_result_value(ctx, argv[0]);
}

#ifdef _WIN32
__declspec(dllexport)
#endif
int sqlite3_qxext_init(sqlite3* db, char** error, const sqlite3_api_routines* api)
{
    SQLITE_EXTENSION_INIT2(api);
    static const struct {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    } functions[] = {{"TO_DATE", 2, to_date},     {"TO_CHAR", 1, to_char}, {"TO_CHAR", 2, to_char},
                     {"TO_NUMBER", 1, to_number}, {"UPPER", 1, upper_fn},  {"LOWER", 1, lower_fn},
                     {"DATAED", 1, dataed},       {"HORAEDHMS", 1, horaedhms},
                     {"CONV_NULL", 1, conv_null}};
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    for (size_t i = 0; i < sizeof functions / sizeof functions[0]; ++i) {
        const int rc = sqlite3_create_function(db, functions[i].name, functions[i].args, flags, NULL,
                                               functions[i].fn, NULL, NULL);
        if (rc != SQLITE_OK)
            return rc;
    }
    /* The bit of the join Bloom filter in SQLite's optimisation mask (the same since
     * the filter came in 3.38); every other optimisation stays on. */
    const unsigned int bloom_filter = 0x00080000;
    sqlite3_test_control(SQLITE_TESTCTRL_OPTIMIZATIONS, db, bloom_filter);
    return sqlite3_exec(db, "PRAGMA case_sensitive_like=ON", NULL, NULL, error);
}
