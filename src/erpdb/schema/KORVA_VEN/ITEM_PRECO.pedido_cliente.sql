-- The payment condition an item price of a table of type "CO" is for.
ALTER TABLE KORVA_VEN.ITEM_PRECO ADD (
  SEQUENCIAL_CONDICAO_PAGAMENTO  NUMBER
);
