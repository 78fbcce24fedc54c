-- Who may delete collection follow-up comments: their author, and the
-- collection users of the company for anyone's.
ALTER TABLE KORVA_VEN.PARAMETROS ADD (
  BO_PERMITE_USUARIO_EXCLUIR  NUMBER(1),
  BO_PERMITE_OUTROS_EXCLUIR   NUMBER(1)
);
