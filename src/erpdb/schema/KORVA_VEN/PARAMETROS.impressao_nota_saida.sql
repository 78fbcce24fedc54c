-- The text the outbound invoices print before an order's delivery place.
ALTER TABLE KORVA_VEN.PARAMETROS ADD (
  OBSERVACAO_LOCAL_ENTREGA  VARCHAR2(400)
);
