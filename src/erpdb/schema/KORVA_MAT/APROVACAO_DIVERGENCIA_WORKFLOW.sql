-- Requests to settle a note's warnings through the approval workflow:
-- SITUACAO P pending, V visaed, A approved, R rejected.
CREATE TABLE KORVA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW (
  ID_APROVACAO_DIVERG_WORKFLOW  NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_NOTA_ENTRADA       NUMBER NOT NULL,
  DATA                          DATE,
  USUARIO                       VARCHAR2(30),
  SITUACAO                      VARCHAR2(1),
  JUSTIFICATIVA                 VARCHAR2(250)
);
