-- Who created the NF-e record and when (the EPEC documents' list shows it).
ALTER TABLE KORVA_NFE.NOTA_FISCAL ADD (
  USUARIO_CRIACAO  VARCHAR2(30),
  DATA_CRIACAO     DATE
);
