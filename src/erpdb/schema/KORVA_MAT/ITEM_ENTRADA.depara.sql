-- The tax situations an inbound item was posted with, read back when the
-- next document of the supplier carries no IPI situation.
ALTER TABLE KORVA_MAT.ITEM_ENTRADA ADD (
  SITUACAO_TRIBUTARIA_ICMS  VARCHAR2(4)
);
