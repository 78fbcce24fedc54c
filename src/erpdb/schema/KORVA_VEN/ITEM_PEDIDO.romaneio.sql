-- Item quantities, weight, price and shipment; TIPO_UNIDADE "U" sells by unit.
ALTER TABLE KORVA_VEN.ITEM_PEDIDO ADD (
  TIPO_UNIDADE         VARCHAR2(1)
);
