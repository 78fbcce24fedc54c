-- The quantity of the item exported through the export record, which
-- billing compares with the weight to bill.
ALTER TABLE KORVA_VEN.ITEM_PEDIDO_EXPORTACAO ADD (
  QUANTIDADE_EXPORTADA  NUMBER(15,3)
);
