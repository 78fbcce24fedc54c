-- The quantity confirmed at the goods receipt.
ALTER TABLE KORVA_MAT.ITEM_ENTRADA ADD (
  QUANTIDADE_CONFERIDA  NUMBER(15,4)
);
