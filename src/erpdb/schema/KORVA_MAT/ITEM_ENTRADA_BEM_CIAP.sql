-- The CIAP credit instalments of an inbound item's fixed asset.
CREATE TABLE KORVA_MAT.ITEM_ENTRADA_BEM_CIAP (
  ID_ITEM_ENTRADA_BEM_CIAP  NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_ITEM_ENTRADA   NUMBER,
  PARCELA                   NUMBER,
  VALOR                     NUMBER(15,2)
);
