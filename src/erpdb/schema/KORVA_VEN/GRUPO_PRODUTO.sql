-- Product groups: a composed product and the products that stand in for it.
CREATE TABLE KORVA_VEN.GRUPO_PRODUTO (
  ID_GRUPO_PRODUTO     NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_PRODUTO   NUMBER,
  PRODUTO_SUBSTITUIDO  NUMBER
);
