-- The CIAP credit instalments of an inbound item's fixed asset, each to four
-- decimals (the instalments sum to the credit).
CREATE TABLE KORVA_MAT.ITEM_ENTRADA_BEM_CIAP (
  ID_ITEM_ENTRADA_BEM_CIAP  NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_ITEM_ENTRADA   NUMBER,
  NUMERO_PARCELA            NUMBER,
  VALOR                     NUMBER(15,4)
);
