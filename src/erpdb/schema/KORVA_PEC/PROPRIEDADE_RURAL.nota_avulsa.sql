-- The number of a rural property's address, printed after its street on
-- the manual invoices addressed to it.
ALTER TABLE KORVA_PEC.PROPRIEDADE_RURAL ADD (
  NUMERO  VARCHAR2(20)
);
