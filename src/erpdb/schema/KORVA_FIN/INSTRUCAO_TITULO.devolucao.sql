-- Who gave an instruction (the session that stored it, unless its writer
-- names another).
ALTER TABLE KORVA_FIN.INSTRUCAO_TITULO ADD (
  USUARIO_CRIACAO  VARCHAR2(30) DEFAULT USER
);
