-- Pallets of an order, given in the pallet control of its load.
ALTER TABLE KORVA_VEN.PEDIDO ADD (
  QUANTIDADE_PALLET  NUMBER
);
