-- The CT-e layout the company sends ("4.00", "3.00", ...): the layouts
-- before 4.00 go to the document-manager server in batches.
ALTER TABLE KORVA_NFE.PARAMETROS ADD (
  VERSAO_CTE_MODAL  VARCHAR2(10)
);
