-- The crop an agricultural order item is sold for (its prescription's crop).
ALTER TABLE KORVA_VEN.ITEM_PEDIDO ADD (
  ID_CULTURA  NUMBER
);
