-- Towns, by their IBGE municipality code.
CREATE TABLE KORVA_FIN.CIDADE (
  ID_CIDADE               NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO               VARCHAR2(100),
  UF                      VARCHAR2(2),
  CODIGO_MUNICIPIO_IBGE   NUMBER(7)
);
