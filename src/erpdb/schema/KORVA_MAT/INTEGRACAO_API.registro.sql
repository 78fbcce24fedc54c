-- The credentials and the domain of an outside API, and the last token it gave.
ALTER TABLE KORVA_MAT.INTEGRACAO_API ADD (
  USUARIO         VARCHAR2(200),
  SENHA           VARCHAR2(200),
  VALIDADE_TOKEN  DATE,
  DOMINIO         VARCHAR2(100)
);
