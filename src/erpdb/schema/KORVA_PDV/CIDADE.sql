-- Towns with their state and IBGE municipality code; postal codes point at
-- CODIGO.
CREATE TABLE KORVA_PDV.CIDADE (
  ID_CIDADE              NUMBER NOT NULL PRIMARY KEY,
  CODIGO                 NUMBER,
  DESCRICAO              VARCHAR2(100),
  UF                     VARCHAR2(2),
  CODIGO_MUNICIPIO_IBGE  NUMBER(7)
);
