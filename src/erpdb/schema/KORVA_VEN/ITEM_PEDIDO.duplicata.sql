-- The contractual discount an agreement grants on the item.
ALTER TABLE KORVA_VEN.ITEM_PEDIDO ADD (
  DESCONTO_CONTRATUAL  NUMBER(15,4)
);
