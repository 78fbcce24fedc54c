-- Operation natures (CFOP) of the coupon items, with their names.
CREATE TABLE KORVA_PDV.NATUREZA_OPERACAO (
  CODIGO_NATUREZA_OPERACAO  VARCHAR2(4) NOT NULL PRIMARY KEY,
  NOME                      VARCHAR2(100)
);
