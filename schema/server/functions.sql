-- The ERP server's functions, operators and date arithmetic the program's SQL text
-- uses, for a PostgreSQL server standing in for the ERP's. They answer as the SQLite
-- extension of the embedded database does (schema/ext/qxext.c) and live in a schema of
-- their own, qx, which the connect string puts first on the search path, before
-- pg_catalog:
--     ConnSettings={SET search_path=qx,pg_catalog,public}
-- so that TO_DATE, TO_CHAR, UPPER, LOWER, LENGTH, SUBSTR and "-" on two date-times
-- here take the place of PostgreSQL's own for the program's connection and nobody
-- else's.
--
-- Codes and keys are CHAR(n). The ERP's server keeps a CHAR value's blanks whole
-- wherever it goes (in "||", SUBSTR, LENGTH, UPPER), while PostgreSQL drops them
-- whenever a CHAR becomes text: EMPRESA||UNIDADE||NUM_NRM would read "01MATRIZ1001"
-- instead of "01MATRIZ  1001". The functions and operators on bpchar below keep them.
--
-- Every date format is made of YYYY, MM, DD, HH24, MI and SS, upper or lower case;
-- any other character of a format stands for itself.

CREATE SCHEMA qx;

-- A CHAR value as text with its padding: bpchar's own output keeps the blanks that
-- a cast to text drops.
CREATE FUNCTION qx.padded(bpchar) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT pg_catalog.textin(pg_catalog.bpcharout($1)) $$;

-- ---- "||" keeping the blanks of CHAR values -------------------------------------

CREATE FUNCTION qx.cat(bpchar, bpchar) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT pg_catalog.textcat(qx.padded($1), qx.padded($2)) $$;
CREATE FUNCTION qx.cat(bpchar, text) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT pg_catalog.textcat(qx.padded($1), $2) $$;
CREATE FUNCTION qx.cat(text, bpchar) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT pg_catalog.textcat($1, qx.padded($2)) $$;
-- A CHAR value beside a number or a date-time.
CREATE FUNCTION qx.cat(bpchar, anynonarray) RETURNS text
    LANGUAGE sql STABLE STRICT PARALLEL SAFE
    AS $$ SELECT pg_catalog.textcat(qx.padded($1), $2::text) $$;
CREATE FUNCTION qx.cat(anynonarray, bpchar) RETURNS text
    LANGUAGE sql STABLE STRICT PARALLEL SAFE
    AS $$ SELECT pg_catalog.textcat($1::text, qx.padded($2)) $$;

CREATE OPERATOR qx.|| (LEFTARG = bpchar, RIGHTARG = bpchar, FUNCTION = qx.cat);
CREATE OPERATOR qx.|| (LEFTARG = bpchar, RIGHTARG = text, FUNCTION = qx.cat);
CREATE OPERATOR qx.|| (LEFTARG = text, RIGHTARG = bpchar, FUNCTION = qx.cat);
CREATE OPERATOR qx.|| (LEFTARG = bpchar, RIGHTARG = anynonarray, FUNCTION = qx.cat);
CREATE OPERATOR qx.|| (LEFTARG = anynonarray, RIGHTARG = bpchar, FUNCTION = qx.cat);

-- ---- SUBSTR and LENGTH counting a CHAR value's blanks ----------------------------

CREATE FUNCTION qx.substr(bpchar, integer) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT pg_catalog.substr(qx.padded($1), $2) $$;
CREATE FUNCTION qx.substr(bpchar, integer, integer) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT pg_catalog.substr(qx.padded($1), $2, $3) $$;
CREATE FUNCTION qx.length(bpchar) RETURNS integer
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT pg_catalog.char_length(qx.padded($1)) $$;

-- ---- UPPER and LOWER ----------------------------------------------------------------
-- ASCII letters and the Latin-1 letters with their capitals (not the signs × and ÷,
-- nor ß and ÿ, which have no capital of their own in Latin-1), whatever the server's
-- locale.

CREATE FUNCTION qx.upper(text) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT pg_catalog.translate($1, 'abcdefghijklmnopqrstuvwxyzàáâãäåæçèéêëìíîïðñòóôõöøùúûüýþ',
                                          'ABCDEFGHIJKLMNOPQRSTUVWXYZÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ') $$;
CREATE FUNCTION qx.lower(text) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT pg_catalog.translate($1, 'ABCDEFGHIJKLMNOPQRSTUVWXYZÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ',
                                          'abcdefghijklmnopqrstuvwxyzàáâãäåæçèéêëìíîïðñòóôõöøùúûüýþ') $$;
-- A CHAR value stays a CHAR value, blanks and all.
CREATE FUNCTION qx.upper(bpchar) RETURNS bpchar
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT qx.upper(qx.padded($1))::bpchar $$;
CREATE FUNCTION qx.lower(bpchar) RETURNS bpchar
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT qx.lower(qx.padded($1))::bpchar $$;

-- ---- dates ----------------------------------------------------------------------------

CREATE FUNCTION qx.days_in_month(year integer, month integer) RETURNS integer
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT CASE WHEN month = 2 THEN
                          CASE WHEN (year % 4 = 0 AND year % 100 <> 0) OR year % 400 = 0 THEN 29 ELSE 28 END
                      WHEN month IN (4, 6, 9, 11) THEN 30
                      ELSE 31 END $$;

-- TO_DATE(text, format): the date-time the text writes in the format, or NULL for
-- text that does not fit it or names no real day or time ("00000000" is no date).
-- Fields the format lacks take the start of their range (a date alone is midnight);
-- blanks after the text, as a blank-padded column holds them, are ignored.
CREATE FUNCTION qx.to_date_parsed(value text, format text) RETURNS timestamp
    LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE
AS $$
DECLARE
    f integer := 1;
    t integer := 1;
    flen integer := pg_catalog.length(format);
    element text;
    width integer;
    digits text;
    v integer;
    y integer := 0;
    mo integer := 1;
    d integer := 1;
    h integer := 0;
    mi integer := 0;
    s integer := 0;
    seen_year boolean := false;
BEGIN
    WHILE f <= flen LOOP
        element := pg_catalog.upper(pg_catalog.substr(format, f, 4));
        IF element IN ('YYYY', 'HH24') THEN
            width := CASE element WHEN 'YYYY' THEN 4 ELSE 2 END;
            f := f + 4;
        ELSE
            element := pg_catalog.left(element, 2);
            IF element IN ('MM', 'DD', 'MI', 'SS') THEN
                width := 2;
                f := f + 2;
            ELSE
                IF pg_catalog.substr(value, t, 1) <> pg_catalog.substr(format, f, 1) THEN
                    RETURN NULL;
                END IF;
                t := t + 1;
                f := f + 1;
                CONTINUE;
            END IF;
        END IF;
        digits := pg_catalog.substr(value, t, width);
        IF pg_catalog.length(digits) <> width OR digits !~ '^[0-9]+$' THEN
            RETURN NULL;
        END IF;
        v := digits::integer;
        t := t + width;
        CASE element
            WHEN 'YYYY' THEN y := v; seen_year := true;
            WHEN 'MM' THEN mo := v;
            WHEN 'DD' THEN d := v;
            WHEN 'HH24' THEN h := v;
            WHEN 'MI' THEN mi := v;
            ELSE s := v;
        END CASE;
    END LOOP;
    IF pg_catalog.rtrim(pg_catalog.substr(value, t), ' ') <> '' OR NOT seen_year OR y < 1 OR mo < 1 OR mo > 12
       OR d < 1 OR d > qx.days_in_month(y, mo) OR h > 23 OR mi > 59 OR s > 59 THEN
        RETURN NULL;
    END IF;
    RETURN pg_catalog.make_timestamp(y, mo, d, h, mi, s);
END
$$;

-- "YYYYMMDD", the form nearly every statement uses on a column, read without the
-- general loop: a plain SQL expression the planner puts in the statement, where a
-- call of the loop above cost a late-orders query 30 microseconds a row, three times
-- a row. The same answers as the loop: eight digits, blanks after them ignored, a real
-- day of a year from 1 on. Not STRICT, so that the planner may inline it (NULL in,
-- NULL out all the same). One pattern tells a real day: a year other than 0000, each
-- month's own last day, and 29 February in the years divisible by 4 but not by 100,
-- or by 400; then only the date-time is made of the digits. Checks field by field
-- would read the digits as numbers up to eleven times, at half as much time again.
-- (A cast of the digits to date would read them faster, but it depends on the
-- session's settings, and the planner does not inline an immutable function that
-- holds it.)
CREATE FUNCTION qx.to_date_ymd(value text) RETURNS timestamp
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS $$ SELECT CASE
                     WHEN value ~ ('^(?!0000)([0-9]{4}((0[13578]|1[02])(0[1-9]|[12][0-9]|3[01])'
                                   '|(0[469]|11)(0[1-9]|[12][0-9]|30)|02(0[1-9]|1[0-9]|2[0-8]))'
                                   '|([0-9]{2}(0[48]|[2468][048]|[13579][26])|(0[48]|[2468][048]|[13579][26])00)0229)'
                                   ' *$')
                     THEN pg_catalog.make_timestamp(pg_catalog.substr(value, 1, 4)::integer,
                                                    pg_catalog.substr(value, 5, 2)::integer,
                                                    pg_catalog.substr(value, 7, 2)::integer, 0, 0, 0)
                 END $$;

CREATE FUNCTION qx.to_date(value text, format text) RETURNS timestamp
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS $$ SELECT CASE WHEN pg_catalog.upper(format) = 'YYYYMMDD' THEN qx.to_date_ymd(value)
                      ELSE qx.to_date_parsed(value, format) END $$;

-- The format as PostgreSQL's own to_char reads it: every character that is no
-- element of ours quoted, so that it stands for itself there too.
CREATE FUNCTION qx.char_format(format text) RETURNS text
    LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE
AS $$
DECLARE
    f integer := 1;
    flen integer := pg_catalog.length(format);
    element text;
    out text := '';
BEGIN
    WHILE f <= flen LOOP
        element := pg_catalog.upper(pg_catalog.substr(format, f, 4));
        IF element IN ('YYYY', 'HH24') THEN
            out := out || element;
            f := f + 4;
        ELSIF pg_catalog.left(element, 2) IN ('MM', 'DD', 'MI', 'SS') THEN
            out := out || pg_catalog.left(element, 2);
            f := f + 2;
        ELSE
            element := pg_catalog.substr(format, f, 1);
            out := out || CASE element WHEN '"' THEN '\"' WHEN '\' THEN '\\' ELSE '"' || element || '"' END;
            f := f + 1;
        END IF;
    END LOOP;
    RETURN out;
END
$$;

-- TO_CHAR(date-time, format). A plain SQL function: the planner turns a constant
-- format into PostgreSQL's own once per statement, not once per row.
CREATE FUNCTION qx.to_char(timestamp, text) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT pg_catalog.to_char($1, qx.char_format($2)) $$;

-- A text given where a date-time is meant (a NULL among them) is read as one.
CREATE FUNCTION qx.to_char(text, text) RETURNS text
    LANGUAGE sql STABLE STRICT PARALLEL SAFE
    AS $$ SELECT qx.to_char($1::timestamp, $2) $$;

-- TO_CHAR(value): a number's plain text ("43", "12.5"), any text unchanged.
CREATE FUNCTION qx.to_char(numeric) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT pg_catalog.trim_scale($1)::text $$;
CREATE FUNCTION qx.to_char(double precision) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT $1::text $$;
CREATE FUNCTION qx.to_char(text) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT $1 $$;
CREATE FUNCTION qx.to_char(bpchar) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT qx.padded($1) $$;

-- Date arithmetic as on the ERP's server: two date-times subtract to days and their
-- fraction, and a number of days added to or taken from a date-time moves it.
CREATE FUNCTION qx.days_between(timestamp, timestamp) RETURNS numeric
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT EXTRACT(EPOCH FROM pg_catalog.timestamp_mi($1, $2)) / 86400 $$;
CREATE FUNCTION qx.plus_days(timestamp, numeric) RETURNS timestamp
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT pg_catalog.timestamp_pl_interval($1, pg_catalog.make_interval(secs => ($2 * 86400)::double precision)) $$;
CREATE FUNCTION qx.minus_days(timestamp, numeric) RETURNS timestamp
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT pg_catalog.timestamp_mi_interval($1, pg_catalog.make_interval(secs => ($2 * 86400)::double precision)) $$;
CREATE OPERATOR qx.- (LEFTARG = timestamp, RIGHTARG = timestamp, FUNCTION = qx.days_between);
CREATE OPERATOR qx.+ (LEFTARG = timestamp, RIGHTARG = numeric, FUNCTION = qx.plus_days);
CREATE OPERATOR qx.- (LEFTARG = timestamp, RIGHTARG = numeric, FUNCTION = qx.minus_days);

-- ---- numbers --------------------------------------------------------------------------

-- TO_NUMBER(text): the number the text writes with "." as decimal mark, blanks around
-- it allowed. An empty or blank text is NULL, as the ERP's server takes an empty text
-- for NULL; any other text that is no number is an error, as there.
CREATE FUNCTION qx.to_number(text) RETURNS numeric
    LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE
AS $$
DECLARE
    trimmed text := pg_catalog.btrim($1, ' ');
BEGIN
    IF trimmed = '' THEN
        RETURN NULL;
    END IF;
    IF trimmed !~ '^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)$' THEN
        RAISE EXCEPTION 'invalid number' USING ERRCODE = '22P02';
    END IF;
    RETURN pg_catalog.trim_scale(trimmed::numeric);
END
$$;
CREATE FUNCTION qx.to_number(numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT $1 $$;

-- CONV_NULL(x): the ERP's function that reads a missing number as 0.
CREATE FUNCTION qx.conv_null(numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS $$ SELECT COALESCE($1, 0) $$;
CREATE FUNCTION qx.conv_null(double precision) RETURNS double precision
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS $$ SELECT COALESCE($1, 0) $$;

-- ---- dates and times kept as digits ------------------------------------------------

-- DATAED(date): a "YYYYMMDD" date as "DD/MM/YYYY"; NULL for anything that is not
-- eight digits naming a real day (a blank or zero date among them), so that one bad
-- stored value empties its cell instead of failing the statement.
CREATE FUNCTION qx.dataed(text) RETURNS text
    LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE
AS $$
DECLARE
    y integer;
    m integer;
    d integer;
BEGIN
    IF $1 !~ '^[0-9]{8}$' THEN
        RETURN NULL;
    END IF;
    y := pg_catalog.substr($1, 1, 4)::integer;
    m := pg_catalog.substr($1, 5, 2)::integer;
    d := pg_catalog.substr($1, 7, 2)::integer;
    IF y < 1 OR m < 1 OR m > 12 OR d < 1 OR d > qx.days_in_month(y, m) THEN
        RETURN NULL;
    END IF;
    RETURN pg_catalog.substr($1, 7, 2) || '/' || pg_catalog.substr($1, 5, 2) || '/' || pg_catalog.substr($1, 1, 4);
END
$$;

-- HORAEDHMS(time): an "hhmmss" time as "hh:mm:ss"; NULL for anything that is not six
-- digits naming a real time of day.
CREATE FUNCTION qx.horaedhms(text) RETURNS text
    LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE
AS $$
BEGIN
    IF $1 !~ '^[0-9]{6}$' THEN
        RETURN NULL;
    END IF;
    IF pg_catalog.substr($1, 1, 2)::integer > 23 OR pg_catalog.substr($1, 3, 2)::integer > 59
       OR pg_catalog.substr($1, 5, 2)::integer > 59 THEN
        RETURN NULL;
    END IF;
    RETURN pg_catalog.substr($1, 1, 2) || ':' || pg_catalog.substr($1, 3, 2) || ':' || pg_catalog.substr($1, 5, 2);
END
$$;
