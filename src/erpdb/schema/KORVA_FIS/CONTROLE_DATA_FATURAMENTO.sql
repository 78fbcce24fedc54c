-- One row per company and billing date; SITUACAO "P" not yet opened, "A"
-- open, "F" closed.
CREATE TABLE KORVA_FIS.CONTROLE_DATA_FATURAMENTO (
  ID_CONTROLE_DATA_FATURAMENTO  NUMBER NOT NULL PRIMARY KEY,
  CODIGO_EMPRESA                NUMBER NOT NULL,
  DATA_FATURAMENTO              DATE NOT NULL,
  USUARIO_ABERTURA              VARCHAR2(30),
  DATA_ABERTURA                 DATE,
  USUARIO_FECHAMENTO            VARCHAR2(30),
  DATA_FECHAMENTO               DATE,
  SITUACAO                      VARCHAR2(1)
);
