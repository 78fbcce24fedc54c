-- Warehouses; TIPO "T" keeps third parties' stock, ID_ENTIDADE_RELACIONADA
-- naming the third party (its entity code).
CREATE TABLE KORVA_MAT.ALMOXARIFADO (
  ID_ALMOXARIFADO          NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO                VARCHAR2(100),
  TIPO                     VARCHAR2(1),
  ID_ENTIDADE_RELACIONADA  NUMBER,
  CODIGO_EMPRESA           NUMBER
);
