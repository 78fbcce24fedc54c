-- A batch carried over to another inbound item, with its own quantity.
CREATE TABLE KORVA_MAT.LOTE_VALIDADE_TRANSFERENCIA (
  ID_LOTE_VALIDADE         NUMBER NOT NULL,
  SEQUENCIAL_ITEM_ENTRADA  NUMBER NOT NULL,
  QUANTIDADE               NUMBER
);
