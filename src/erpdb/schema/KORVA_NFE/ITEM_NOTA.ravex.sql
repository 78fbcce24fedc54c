-- The boxes an invoice item ships in, reported with the item to the
-- trip-monitoring provider.
ALTER TABLE KORVA_NFE.ITEM_NOTA ADD (
  QUANTIDADE_VOLUMES  NUMBER(15,3)
);
