-- The expiry lots of an inbound item and whether their labels were printed.
CREATE TABLE KORVA_MAT.LOTE_VALIDADE (
  ID_LOTE_VALIDADE         NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_ITEM_ENTRADA  NUMBER,
  QUANTIDADE               NUMBER(15,4),
  ETIQUETA_IMPRESSA        NUMBER(1)
);
