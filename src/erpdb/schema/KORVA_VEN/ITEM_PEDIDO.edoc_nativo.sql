-- An order item's drawback number and entry stock account.
ALTER TABLE KORVA_VEN.ITEM_PEDIDO ADD (
  NUMERO_DRAWNBACK            VARCHAR2(20),
  SEQ_CONTA_CORRENTE_ENTRADA  NUMBER
);
