-- The user who entered the order item (the purchase's executor).
ALTER TABLE KORVA_MAT.ITEM_COMPRA ADD (
  USUARIO  VARCHAR2(30)
);
