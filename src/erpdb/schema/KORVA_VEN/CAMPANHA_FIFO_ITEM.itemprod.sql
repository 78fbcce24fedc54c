-- The units of the product the campaign offers in all (null: no limit of
-- its own, the day's quota applies).
ALTER TABLE KORVA_VEN.CAMPANHA_FIFO_ITEM ADD (
  QUANTIDADE_CAMPANHA  NUMBER(15,3)
);
