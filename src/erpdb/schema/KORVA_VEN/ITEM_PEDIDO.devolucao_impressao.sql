-- The description an order item is billed under, as return invoices print it.
ALTER TABLE KORVA_VEN.ITEM_PEDIDO ADD (
  DESCRICAO_FATURAMENTO  VARCHAR2(200)
);
