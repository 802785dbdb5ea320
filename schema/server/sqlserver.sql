-- What the "SQLSERVER" dialect's text asks of its server, for a PostgreSQL database
-- holding the ERP's schema and the server functions (functions.sql, schema qx): the
-- schema dbo, put first on a connection's search path instead of qx,
--     ConnSettings={SET search_path=dbo,pg_catalog,public}
-- so that the statements the program builds for an ERP on SQL Server run as they are
-- sent. It is made only in the test database that runs them; the program's own
-- connections, on the "ORACLE" text, never see it.
--
-- As SQL Server does, "+" joins texts and keeps a CHAR value's blanks, LEN counts a
-- text without its trailing blanks, SUBSTRING counts a CHAR value's blanks, UPPER and
-- LOWER fold the Latin-1 letters, GETDATE() is the server clock, DATETIME is a
-- date-time, and the ERP's functions are called with their owner, DBO.DATAED(...).
-- The answers are those of the qx functions, which hold the rules once.
--
-- What no schema can supply, because PostgreSQL reads it before any function is
-- looked up: DATEDIFF(DAY, a, b) and DATEADD(DAY, ...), whose first argument is a
-- bare word read as a column; CONVERT(CHAR(6), x, 112), whose first argument is a
-- type.

CREATE SCHEMA dbo;

-- ---- "+" joining texts ------------------------------------------------------------

CREATE FUNCTION dbo.plus(text, text) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT pg_catalog.textcat($1, $2) $$;

CREATE OPERATOR dbo.+ (LEFTARG = bpchar, RIGHTARG = bpchar, FUNCTION = qx.cat);
CREATE OPERATOR dbo.+ (LEFTARG = bpchar, RIGHTARG = text, FUNCTION = qx.cat);
CREATE OPERATOR dbo.+ (LEFTARG = text, RIGHTARG = bpchar, FUNCTION = qx.cat);
CREATE OPERATOR dbo.+ (LEFTARG = text, RIGHTARG = text, FUNCTION = dbo.plus);

-- ---- texts ----------------------------------------------------------------------------

CREATE FUNCTION dbo.substring(bpchar, integer, integer) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT qx.substr($1, $2, $3) $$;
CREATE FUNCTION dbo.substring(text, integer, integer) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT pg_catalog.substr($1, $2, $3) $$;

CREATE FUNCTION dbo.len(text) RETURNS integer
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT pg_catalog.char_length(pg_catalog.rtrim($1, ' ')) $$;

CREATE FUNCTION dbo.upper(text) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT qx.upper($1) $$;
CREATE FUNCTION dbo.upper(bpchar) RETURNS bpchar
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT qx.upper($1) $$;
CREATE FUNCTION dbo.lower(text) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT qx.lower($1) $$;
CREATE FUNCTION dbo.lower(bpchar) RETURNS bpchar
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT qx.lower($1) $$;

-- ISNULL(x, y): y where x is NULL.
CREATE FUNCTION dbo.isnull(anycompatible, anycompatible) RETURNS anycompatible
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS $$ SELECT COALESCE($1, $2) $$;

-- ---- dates ----------------------------------------------------------------------------

CREATE DOMAIN dbo.datetime AS timestamp(0);

-- The server clock, to the second, as the ERP's columns hold it.
CREATE FUNCTION dbo.getdate() RETURNS timestamp(0)
    LANGUAGE sql STABLE PARALLEL SAFE
    AS $$ SELECT LOCALTIMESTAMP(0) $$;

-- ---- the ERP's functions, called with their owner ---------------------------------

CREATE FUNCTION dbo.dataed(text) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT qx.dataed($1) $$;
CREATE FUNCTION dbo.horaedhms(text) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    AS $$ SELECT qx.horaedhms($1) $$;
CREATE FUNCTION dbo.conv_null(numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS $$ SELECT qx.conv_null($1) $$;
