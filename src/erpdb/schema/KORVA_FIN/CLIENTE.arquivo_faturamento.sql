-- The billing-file export of the customer's orders.
ALTER TABLE KORVA_FIN.CLIENTE ADD (
  ID_ARQUIVO_FATURAMENTO  NUMBER
);
