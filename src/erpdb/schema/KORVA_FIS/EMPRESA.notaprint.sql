-- The company's web site, printed on its documents.
ALTER TABLE KORVA_FIS.EMPRESA ADD (
  SITE  VARCHAR2(100)
);
