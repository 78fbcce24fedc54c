-- What was really shipped of an item: gross weight, lot, missing mark, label.
ALTER TABLE KORVA_VEN.ITEM_PEDIDO ADD (
  QUANTIDADE_PESO_BRUTO  NUMBER(15,3),
  NUMERO_LOTE_PRODUTO    VARCHAR2(30),
  CANCELADO              NUMBER(1),
  ROTULO                 VARCHAR2(30)
);
