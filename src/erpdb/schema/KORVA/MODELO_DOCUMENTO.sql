-- Printable document models: a report template (TIPO "R") or a
-- word-processor file, with the data sets and parameters that fill it.
CREATE TABLE KORVA.MODELO_DOCUMENTO (
  ID_MODELO_DOCUMENTO       NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO                 VARCHAR2(100),
  TIPO                      VARCHAR2(1),
  MODELO                    BLOB,
  NOME_ARQUIVO              VARCHAR2(200),
  ID_GRUPO_DOCUMENTO_PASTA  NUMBER
);
