-- The digitable line of the invoice's first bank slip, for the DANFE.
ALTER TABLE KORVA_NFE.NOTA_FISCAL ADD (
  LINHA_DIGITAVEL  VARCHAR2(60)
);
