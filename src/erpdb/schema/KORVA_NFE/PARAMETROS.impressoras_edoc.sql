-- The company's printers at the document-manager server offered to the
-- users of the manager screen, ";"-separated.
ALTER TABLE KORVA_NFE.PARAMETROS ADD (
  IMPRESSORAS_EDOC  VARCHAR2(2000)
);
