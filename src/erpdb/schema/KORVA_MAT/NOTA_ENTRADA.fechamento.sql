-- When the note's row was created (the inventory rule of reopening).
ALTER TABLE KORVA_MAT.NOTA_ENTRADA ADD (
  DATA_CRIACAO  DATE DEFAULT SYSDATE
);
