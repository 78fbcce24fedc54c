-- The authorised NF-e of the advance billing (6190), the warehouse remittance
-- (64001) and the monitored lists (9850001 to 9850005, 9946003, 9946004,
-- 9947001, 9947002) carry what the tax service's authorisation leaves on a
-- note: the access key of the issuing company (its state's code, the month
-- of emission, its CNPJ, model 55, series, number, form 1, the note as the
-- code, and the check digit the key routine writes), the protocol of that
-- state and year, and the time of the authorisation.
UPDATE KORVA_NFE.NOTA_FISCAL N SET
  CHAVE_ACESSO = KORVA_FIS.CHAVE_ACESSO_FORMA_EMISSAO(
    (SELECT DECODE(E.UF, 'GO', '52', '35') || TO_CHAR(N.DATA_EMISSAO, 'YYMM') || KORVA.SO_NUMERO(E.CGC)
       FROM KORVA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = N.CODIGO_EMPRESA) ||
    '55' || LPAD(N.SERIE, 3, '0') || LPAD(N.NUMERO_DOCUMENTO, 9, '0') || '1' ||
    LPAD(MOD(N.ID_NOTA_FISCAL, 100000000), 8, '0') || '0', 1),
  NUMERO_PROTOCOLO = (SELECT '1' || DECODE(E.UF, 'GO', '52', '35') FROM KORVA_FIS.EMPRESA E
                       WHERE E.CODIGO_EMPRESA = N.CODIGO_EMPRESA) ||
    TO_CHAR(N.DATA_EMISSAO, 'YY') || LPAD(N.ID_NOTA_FISCAL, 10, '0'),
  DATA_AUTORIZACAO = N.DATA_EMISSAO + 9/24
 WHERE N.ID_NOTA_FISCAL IN (6190, 64001, 9850001, 9850002, 9850003, 9850004, 9850005, 9946003, 9946004, 9947001,
                            9947002);
COMMIT;
