-- The useful life an asset category proposes, in years.
ALTER TABLE KORVA_FIS.CATEGORIA ADD (
  VIDA_UTIL  NUMBER
);
