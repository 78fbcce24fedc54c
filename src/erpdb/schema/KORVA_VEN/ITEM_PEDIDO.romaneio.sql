-- Item quantities, weight, price and shipment; TIPO_UNIDADE "U" sells by unit.
ALTER TABLE KORVA_VEN.ITEM_PEDIDO ADD (
  QUANTIDADE           NUMBER,
  QUANTIDADE_PESO      NUMBER,
  QUANTIDADE_EXPEDIDO  NUMBER,
  VALOR_UNITARIO       NUMBER,
  TIPO_UNIDADE         VARCHAR2(1),
  EXPEDIDO             NUMBER(1)
);
