-- An invoice item's order item, product, quantity and drawback number.
ALTER TABLE KORVA_NFE.ITEM_NOTA ADD (
  SEQUENCIAL_ITEM_PEDIDO  NUMBER,
  SEQUENCIAL_PRODUTO      NUMBER,
  QUANTIDADE              NUMBER(15,4),
  NUMERO_DRAWNBACK        VARCHAR2(20)
);
