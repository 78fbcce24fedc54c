-- How the balance of a note's advances becomes its reimbursement: 'N'
-- never, 'P' after asking, any other value at once.
ALTER TABLE KORVA_MAT.PARAMETRO_MATERIAIS ADD (
  RESSARCIMENTO_AUTOMATICO  VARCHAR2(1)
);
