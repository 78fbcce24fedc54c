-- The products of a FIFO campaign and the price they are sold at in it.
CREATE TABLE KORVA_VEN.CAMPANHA_FIFO_ITEM (
  ID_CAMPANHA_FIFO    NUMBER NOT NULL,
  SEQUENCIAL_PRODUTO  NUMBER NOT NULL,
  PRECO_FIFO          NUMBER(15,4)
);
