-- Who gave an instruction (the session that stored it, unless its writer
-- names another), and the remittance and return file that carried it to the
-- bank.
ALTER TABLE KORVA_FIN.INSTRUCAO_TITULO ADD (
  USUARIO_CRIACAO  VARCHAR2(30) DEFAULT USER,
  NUMERO_REMESSA   NUMBER,
  DATA_REMESSA     DATE,
  NUMERO_RETORNO   NUMBER,
  DATA_RETORNO     DATE
);
