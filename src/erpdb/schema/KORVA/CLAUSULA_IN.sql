-- Key lists: selections handed between screens and stored procedures. Each
-- session's own rows: a clerk's list is neither read nor cleared by another
-- clerk's, and stays through the session's commits until it disconnects.
CREATE GLOBAL TEMPORARY TABLE KORVA.CLAUSULA_IN (
  CHAVE     NUMBER,
  NUMERO    NUMBER,
  CARACTER  VARCHAR2(4000),
  DATA      DATE
) ON COMMIT PRESERVE ROWS;

CREATE INDEX KORVA.IX_CLAUSULA_IN_CHAVE ON KORVA.CLAUSULA_IN (CHAVE);
