-- What an order item asks for and what has come in: quantities, unit value
-- and total, and whether the item was approved (1).
ALTER TABLE KORVA_MAT.ITEM_COMPRA ADD (
  QUANTIDADE           NUMBER(15,4),
  QUANTIDADE_RECEBIDA  NUMBER(15,4),
  VALOR_UNITARIO       NUMBER(15,6),
  VALOR_TOTAL          NUMBER(15,2),
  APROVADO             NUMBER(1)
);
