-- What a purchase order item asks for and what has been received of it.
ALTER TABLE KORVA_MAT.ITEM_COMPRA ADD (
  QUANTIDADE           NUMBER(15,4),
  QUANTIDADE_RECEBIDA  NUMBER(15,4),
  VALOR_UNITARIO       NUMBER(15,6),
  VALOR_TOTAL          NUMBER(15,2)
);
