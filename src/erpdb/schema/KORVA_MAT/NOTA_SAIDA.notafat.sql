-- The reason a note was cancelled, and the tax seal printed on it.
ALTER TABLE KORVA_MAT.NOTA_SAIDA ADD (
  OBSERVACOES_LIVROS_FISCAIS  VARCHAR2(400),
  SELO_FISCAL                 VARCHAR2(20),
  SELO_FISCAL_NUMERO          VARCHAR2(10),
  SELO_FISCAL_DIGITO          VARCHAR2(2),
  SELO_FISCAL_SERIE           VARCHAR2(5)
);
