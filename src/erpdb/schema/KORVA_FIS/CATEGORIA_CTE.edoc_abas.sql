-- 1 for a category of CT-e typed by hand: never sent to the tax service,
-- previewed in the manual conference, its trips' fuelling orders not printed.
ALTER TABLE KORVA_FIS.CATEGORIA_CTE ADD (
  DOCUMENTO_MANUAL  NUMBER(1)
);
