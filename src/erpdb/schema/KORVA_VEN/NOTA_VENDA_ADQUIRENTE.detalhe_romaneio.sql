-- The buyer's sale-invoice key as the loading-list detail records it (digits).
ALTER TABLE KORVA_VEN.NOTA_VENDA_ADQUIRENTE ADD (
  CHAVE_ACESSO_NOTA_VENDA  VARCHAR2(44)
);
