-- Who issued the earlier documents (0 sender, 1 dispatcher, 2 receiver,
-- 3 recipient, 4 taker); none: the entity of the key's CNPJ.
ALTER TABLE KORVA_FIS.CTE ADD (
  EMISSOR_DOC_ANTERIOR_PAPEL  NUMBER(1)
);
