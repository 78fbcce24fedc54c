-- The plant's origin establishment as its certificates and guides print it.
ALTER TABLE KORVA_FIS.EMPRESA ADD (
  ESTABELECIMENTO_ORIGEM  VARCHAR2(100)
);
