-- The freight of the purchase order.
ALTER TABLE KORVA_MAT.ORDEM_COMPRA ADD (
  FRETE  NUMBER(15,2)
);
